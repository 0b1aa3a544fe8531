/*
 * Checks that the path exists before loading, so a miss gives null.
 */
#include "reskit/archive/TemplateFromStore.h"

#include "engine/kernel/Resources.h"
#include "engine/kernel/Template.h"

std::shared_ptr<const eng::Template> TemplateFromStore(const std::string& path) {
  if (!eng::Resources::Exists(path)) return nullptr;
  return eng::Resources::LoadTemplate(path);
}

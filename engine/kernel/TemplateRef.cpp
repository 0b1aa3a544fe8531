/*
 * Loads the template a reference names through Resources; an empty name is logged and gives null.
 */
#include "engine/kernel/TemplateRef.h"

#include "engine/kernel/Log.h"
#include "engine/kernel/Resources.h"

namespace eng {

std::shared_ptr<const Template> TemplateRef::Load() const {
  if (name.empty()) {
    Log::Error("TemplateRef: no template named");
    return nullptr;
  }
  return Resources::LoadTemplate(name);
}

}  // namespace eng

/*
 * Passes each template request to the resource manager and returns its result unchanged, keeping
 * no cache here.
 */
#include "ui/window/UIPrefabLoader.h"

#include "engine/kernel/Template.h"
#include "reskit/ResourceManager.h"

namespace UIPrefabLoader {

std::shared_ptr<const eng::Template> Load(ResType type, const std::string& name) {
  return ResourceManager::Instance()->Load<eng::Template>(type, name);
}

}  // namespace UIPrefabLoader

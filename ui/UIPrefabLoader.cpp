/*
 * Joins folder and name with a slash and asks the engine's resource store for that template.
 */
#include "ui/UIPrefabLoader.h"

#include <string>

#include "engine/kernel/Resources.h"
#include "engine/kernel/Template.h"

namespace UIPrefabLoader {

std::shared_ptr<const eng::Template> Load(std::string_view folder, std::string_view name) {
  return eng::Resources::LoadTemplate(std::string(folder) + "/" + std::string(name));
}

}  // namespace UIPrefabLoader

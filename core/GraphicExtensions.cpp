/*
 * Wraps a renderer's shared material in a list of one.
 */
#include "core/GraphicExtensions.h"

std::vector<std::shared_ptr<eng::Material>> GraphicExtensions::GetMaterials(const eng::Renderer* renderer) {
  // Leaving early keeps null pointers out of the list.
  if (!renderer || !renderer->sharedMaterial()) return {};
  return {renderer->sharedMaterial()};
}

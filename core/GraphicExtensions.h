#pragma once
// Helpers on drawn components.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class GraphicExtensions {
 public:
  // The materials the renderer shares with others; none for no renderer or no material.
  static std::vector<std::shared_ptr<eng::Material>> GetMaterials(const eng::Renderer* renderer);
};

/*
 * Resolves the sorting layer from its name on each call and tracks whether the material is this
 * renderer's own. SetSharedMaterial drops that ownership and SetMaterial claims it.
 */
#include "engine/render/Renderer.h"

#include "engine/kernel/Log.h"
#include "engine/render/SortingLayer.h"

namespace eng {

void Renderer::SetSortingLayerName(std::string name) {
  if (!SortingLayer::IsValid(name)) Log::Warning("Renderer: unknown sorting layer '" + name + "'");
  sortingLayerName_ = std::move(name);
}

int Renderer::sortingLayerID() const {
  return SortingLayer::DrawIndexOf(sortingLayerName_);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  ownsMaterial_ = false;
}

// The clone replaces sharedMaterial_, so sharedMaterial() returns the private copy from then on.
const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return sharedMaterial_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  ownsMaterial_ = true;
}

}  // namespace eng

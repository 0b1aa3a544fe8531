#pragma once
// Base of the components that draw themselves outside the UI graphics (3D text, particles, trails):
// a sorting layer and order of their own, and a material.
#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Rect.h"
#include "engine/render/Material.h"

namespace eng {

class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  // Logs an unknown layer name and keeps it; it then draws on the default layer.
  void SetSortingLayerName(std::string name);
  // Index of the layer as drawn (0 for an unknown name).
  int sortingLayerID() const;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The material as shared with others; null draws with the backend's default.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy, made from the shared one on first use, so that changing it changes
  // nothing else.
  const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> material);

  // The drawn area in the object's local units, for culling and fitting.
  virtual Rect localBounds() const { return {}; }

  static void DeclareFields(Fields<Renderer>& f) {
    f.Add("sortingLayerName", &Renderer::sortingLayerName_);
    f.Add("sortingOrder", &Renderer::sortingOrder_);
  }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
};

}  // namespace eng

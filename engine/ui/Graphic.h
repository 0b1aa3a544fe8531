#pragma once
// Base of everything a canvas draws: a colour, whether it takes pointer presses, and a material.
// A graphic draws in the box of its object (or of the nearest object above with one).
#include <memory>

#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Rect.h"
#include "engine/render/Material.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Off: pointer presses pass through to what lies below.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Null draws with the backend's default material.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas on the object or above it.
  Canvas* canvas() const;

  // Whether a point in the graphic's own units (inside its box rect) takes a press.
  virtual bool HitTest(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

  static void DeclareFields(Fields<Graphic>& f) {
    f.Add("color", &Graphic::color_);
    f.Add("raycastTarget", &Graphic::raycastTarget_);
  }

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
};

}  // namespace eng

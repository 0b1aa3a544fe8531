#pragma once
// A scene light: its colour and intensity, for whatever the backend lights.
#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"

namespace eng {

class Light : public Component {
  ENG_COMPONENT(Light)
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

  static void DeclareFields(Fields<Light>& f) {
    f.Add("color", &Light::color_);
    f.Add("intensity", &Light::intensity_);
  }

 private:
  Color color_ = Color::White();
  float intensity_ = 1;
};

}  // namespace eng

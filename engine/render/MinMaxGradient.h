#pragma once
// A particle colour setting: one colour, a random colour between two, a gradient over time, a
// random colour between two gradients, or a random point of one gradient. The random part is the
// caller's: it passes the fraction.
#include "engine/kernel/Color.h"
#include "engine/kernel/FieldValue.h"
#include "engine/render/Gradient.h"

namespace eng {

enum class GradientSettingMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };
ENG_ENUM_MEMBERS(GradientSettingMode, {"Color", GradientSettingMode::Color},
                 {"Gradient", GradientSettingMode::Gradient}, {"TwoColors", GradientSettingMode::TwoColors},
                 {"TwoGradients", GradientSettingMode::TwoGradients},
                 {"RandomColor", GradientSettingMode::RandomColor})

class MinMaxGradient {
 public:
  MinMaxGradient() = default;
  MinMaxGradient(Color color) : colorMax_(color) {}  // implicit: a plain colour is a setting
  MinMaxGradient(Color min, Color max)
      : mode_(GradientSettingMode::TwoColors), colorMin_(min), colorMax_(max) {}
  MinMaxGradient(Gradient gradient)
      : mode_(GradientSettingMode::Gradient), gradientMax_(std::move(gradient)) {}
  MinMaxGradient(Gradient min, Gradient max)
      : mode_(GradientSettingMode::TwoGradients),
        gradientMin_(std::move(min)),
        gradientMax_(std::move(max)) {}
  // A random point of the gradient for each value drawn.
  static MinMaxGradient RandomColor(Gradient gradient);

  GradientSettingMode mode() const { return mode_; }
  // The colour in Color mode; the upper colour in TwoColors.
  Color color() const { return colorMax_; }
  Color colorMin() const { return colorMin_; }
  Color colorMax() const { return colorMax_; }
  // The gradient in Gradient and RandomColor modes; the upper gradient in TwoGradients.
  const Gradient& gradient() const { return gradientMax_; }
  const Gradient& gradientMin() const { return gradientMin_; }
  const Gradient& gradientMax() const { return gradientMax_; }

  // time is the normalised time of what the setting describes; lerp (0..1) picks between the two
  // ends of the random modes.
  Color Evaluate(float time, float lerp = 0) const;

  bool operator==(const MinMaxGradient&) const = default;

 private:
  GradientSettingMode mode_ = GradientSettingMode::Color;
  Color colorMin_ = Color::White();
  Color colorMax_ = Color::White();
  Gradient gradientMin_;
  Gradient gradientMax_;
};

}  // namespace eng

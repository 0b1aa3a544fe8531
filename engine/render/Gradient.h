#pragma once
// A colour over a normalised time 0..1, from colour keys (red, green, blue) and alpha keys kept
// apart, as particle and trail settings give them. Before the first key and after the last the
// colour holds; no colour keys read white, no alpha keys opaque.
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/FieldValue.h"

namespace eng {

// Blend joins keys by straight lines; Fixed holds each key's value back to the key before it.
enum class GradientMode { Blend, Fixed };
ENG_ENUM_MEMBERS(GradientMode, {"Blend", GradientMode::Blend}, {"Fixed", GradientMode::Fixed})

struct GradientColorKey {
  Color color;  // its alpha is not used (kept at 1)
  float time = 0;

  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;

  bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);
  // From one colour to another, alpha included.
  static Gradient TwoColors(Color start, Color end);

  // Keys are kept sorted by time (equal times keep their order).
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  GradientMode mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  // time is clamped to 0..1.
  Color Evaluate(float time) const;

  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace eng

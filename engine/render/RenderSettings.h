#pragma once
// The loaded scene's lighting settings: fog and ambient light. A scene's build code sets them;
// Reset puts back the values a scene starts from.
#include "engine/kernel/Color.h"

namespace eng {

class RenderSettings {
 public:
  static constexpr Color kDefaultFogColor{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color kDefaultAmbientLight{0.2f, 0.2f, 0.2f, 1};

  static bool fog() { return fog_; }
  static void SetFog(bool on) { fog_ = on; }
  static Color fogColor() { return fogColor_; }
  static void SetFogColor(Color color) { fogColor_ = color; }
  static Color ambientLight() { return ambientLight_; }
  static void SetAmbientLight(Color color) { ambientLight_ = color; }

  static void Reset() {
    fog_ = false;
    fogColor_ = kDefaultFogColor;
    ambientLight_ = kDefaultAmbientLight;
  }

 private:
  static inline bool fog_ = false;
  static inline Color fogColor_ = kDefaultFogColor;
  static inline Color ambientLight_ = kDefaultAmbientLight;
};

}  // namespace eng

#pragma once
// The background shader that blends two pictures: each texture is read through its own offset and
// scale, and the ratio (0 shows the main texture, 1 the second, clamped) mixes them. Game code
// fills a material of this shader; the backends draw it through Sample.
#include <string_view>

#include "engine/kernel/Color.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Material.h"

namespace eng {

class CrossFadeShader {
 public:
  static constexpr std::string_view kName = "Quor Shaders/4001";
  static constexpr std::string_view kMainTex = "_MainTex";
  static constexpr std::string_view kSecondTex = "_SecondTex";
  static constexpr std::string_view kRatio = "_Ratio";

  // The colour at texture coordinates uv of the drawn quad; a missing texture reads white.
  static Color Sample(const Material& material, Vector2 uv);
};

}  // namespace eng

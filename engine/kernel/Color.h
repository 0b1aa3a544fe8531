#pragma once
// An RGBA colour of 0..1 floats. Templates and configuration write it as "#RRGGBB" or "#RRGGBBAA".
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nothing else.
  static std::optional<Color> FromHex(std::string_view text);
  // "#RRGGBB" when opaque, else "#RRGGBBAA"; channels rounded to 8 bits.
  std::string ToHex() const;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace eng

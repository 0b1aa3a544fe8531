/*
 * Converts colours between float channels and "#RRGGBB" or "#RRGGBBAA" text, with parsing refusing
 * malformed input and writing clamping values that are out of range.
 */
#include "engine/kernel/Color.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float channel) {
  // Rounds to the nearest byte: 0.5 becomes 127.5 and then 128.
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // "#FF8000" runs for i = 0, 1 and 2, so alpha keeps its preset 1; nine characters add a fourth
  // pass.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = HexDigit(text[1 + i * 2]);
    const int lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const int bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
  // Alpha is judged after rounding, so 0.999 becomes 255 and is left out as opaque.
  const int count = bytes[3] == 255 ? 3 : 4;
  std::string out = "#";
  for (int i = 0; i < count; ++i) {
    // High half first: 0xB4 gives 'B', then '4'.
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace eng

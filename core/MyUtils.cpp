#include "core/MyUtils.h"

#include <array>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

eng::Color MyUtils::HexToColor(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  const size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return eng::Color::Clear();
  std::array<int, 4> channels{0, 0, 0, 255};
  const bool doubled = n <= 4;
  const size_t width = doubled ? 1 : 2;
  for (size_t i = 0; i * width < n; ++i) {
    int value = 0;
    for (size_t k = 0; k < width; ++k) {
      const int digit = HexDigit(hex[i * width + k]);
      if (digit < 0) return eng::Color::Clear();
      value = value * 16 + digit;
    }
    channels[i] = doubled ? value * 17 : value;
  }
  return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

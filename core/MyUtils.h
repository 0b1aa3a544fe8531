#pragma once
// Small helpers without a better home.
#include <string_view>

#include "engine/kernel/Color.h"

class MyUtils {
 public:
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", the '#' optional, digits in either case; a short
  // form doubles each digit. Any other text is transparent black.
  static eng::Color HexToColor(std::string_view hex);
  // Tablet layouts are switched off in this build.
  static bool IsPad() { return false; }
};

#include "core/MyUtils.h"

#include <string>

eng::Color MyUtils::HexToColor(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  // The short forms double each digit: "F53" is "FF5533".
  std::string full = "#";
  if (hex.size() == 3 || hex.size() == 4) {
    for (const char digit : hex) full.append(2, digit);
  } else {
    full.append(hex);
  }
  return eng::Color::FromHex(full).value_or(eng::Color::Clear());
}

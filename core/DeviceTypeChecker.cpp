/*
 * Sorts a screen into phone or tablet, by its shape first and its diagonal second; the calls
 * without arguments pass the live screen's values to the same code.
 */
#include "core/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/Screen.h"

namespace {

constexpr float kLargestPhoneInches = 6.5f;

float Diagonal(int width, int height, float dpi) {
  // Written as a negation so that a NaN density is caught along with 0 and negative ones.
  if (!(dpi > 0)) return 0;
  const float w = static_cast<float>(width) / dpi;
  const float h = static_cast<float>(height) / dpi;
  return std::sqrt(w * w + h * h);
}

}  // namespace

float DeviceTypeChecker::DeviceDiagonalSizeInInches() {
  return Diagonal(eng::Screen::width(), eng::Screen::height(), eng::Screen::dpi());
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
  return GetDeviceType(eng::Screen::width(), eng::Screen::height(), eng::Screen::dpi());
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType(int width, int height, float dpi) {
  const int shorter = std::min(width, height);
  const int longer = std::max(width, height);
  if (shorter <= 0 || !(dpi > 0)) return ENUM_Device_Type::Phone;
  // Integer division drops the fraction: 2160 / 1080 is 2 and a phone at once, while 1920 / 1080
  // is 1 and goes on to the diagonal.
  if (longer / shorter > 1) return ENUM_Device_Type::Phone;
  return Diagonal(width, height, dpi) <= kLargestPhoneInches ? ENUM_Device_Type::Phone
                                                             : ENUM_Device_Type::Pad;
}

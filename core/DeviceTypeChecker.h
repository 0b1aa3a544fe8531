#pragma once
// Phone or tablet, from the screen's pixels and density.
#include "core/ENUM_Device_Type.h"

class DeviceTypeChecker {
 public:
  // Diagonal of the screen in inches; 0 when the screen reports no density.
  static float DeviceDiagonalSizeInInches();
  // Phone when the screen is at least twice as long as wide or at most 6.5 inches across.
  // A screen without a density or with an empty side cannot be measured and counts as a phone.
  static ENUM_Device_Type GetDeviceType();
  static ENUM_Device_Type GetDeviceType(int width, int height, float dpi);
};

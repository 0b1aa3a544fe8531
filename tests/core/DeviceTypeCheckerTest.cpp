#include "core/DeviceTypeChecker.h"

#include <gtest/gtest.h>

#include "engine/kernel/Screen.h"

namespace {

TEST(DeviceTypeCheckerTest, PhoneOrPadFromPixelsAndDensity) {
  struct Case {
    int width;
    int height;
    float dpi;
    ENUM_Device_Type type;
  };
  const Case cases[] = {
      {1080, 2340, 100, ENUM_Device_Type::Phone},  // twice as long as wide: a phone at any size
      {2340, 1080, 100, ENUM_Device_Type::Phone},  // landscape
      {1536, 2048, 264, ENUM_Device_Type::Pad},    // about 9.7 in
      {1536, 2048, 420, ENUM_Device_Type::Phone},  // about 6.1 in
      {912, 1216, 240, ENUM_Device_Type::Phone},   // 6.33 in
      {960, 1280, 240, ENUM_Device_Type::Pad},     // 6.67 in
      {1080, 1920, 0, ENUM_Device_Type::Phone},    // no density: cannot be measured
      {1536, 2048, -1, ENUM_Device_Type::Phone},
      {0, 1920, 420, ENUM_Device_Type::Phone},  // an empty side, as a windowless backend may report
      {0, 0, 0, ENUM_Device_Type::Phone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeviceTypeChecker::GetDeviceType(c.width, c.height, c.dpi), c.type)
        << c.width << "x" << c.height << " at " << c.dpi;
}

TEST(DeviceTypeCheckerTest, ReadsTheScreen) {
  eng::Screen::SetResolution(1536, 2048);
  eng::Screen::SetDpi(264);
  EXPECT_NEAR(DeviceTypeChecker::DeviceDiagonalSizeInInches(), 9.697f, 0.001f);
  EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), ENUM_Device_Type::Pad);
  EXPECT_EQ(ToString(DeviceTypeChecker::GetDeviceType()), "Pad");
  eng::Screen::SetDpi(0);
  EXPECT_EQ(DeviceTypeChecker::DeviceDiagonalSizeInInches(), 0.0f);
  EXPECT_EQ(ToString(DeviceTypeChecker::GetDeviceType()), "Phone");
  eng::Screen::Reset();
}

}  // namespace

#include "engine/backend/sdl/ControllerRumble.h"

#include <gtest/gtest.h>

namespace {
// The test machines have no game controller: every rumble answers false and nothing breaks, also
// after a second instance has come and gone.
TEST(ControllerRumbleTest, WithoutAControllerRumblesAnswerFalse) {
  eng::ControllerRumble rumble;
  {
    eng::ControllerRumble other;
    EXPECT_FALSE(other.Rumble(45));
  }
  EXPECT_FALSE(rumble.Rumble(45));
  EXPECT_FALSE(rumble.Rumble(0));
  EXPECT_FALSE(rumble.connected());
}
}  // namespace

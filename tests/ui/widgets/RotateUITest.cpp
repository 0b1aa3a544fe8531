/*
 * Checks that a spinner turns by its speed, in degrees per second of scaled game time.
 */
#include "ui/widgets/RotateUI.h"

#include <gtest/gtest.h>

#include "tests/ui/ScrollWidgetsFixture.h"
#include "engine/kernel/Time.h"

namespace uiloc_test {
namespace {

class RotateUITest : public ScrollWidgetsTest {};

TEST_F(RotateUITest, TurnsClockwiseBySpeedTimesGameTime) {
  SetDelta(0.05f);
  auto* spinner = Box("Spinner", canvas, {50, 50})->gameObject()->AddComponent<RotateUI>();
  StepSeconds(0.5);
  // 20 x 0.5 s = 10 degrees; clockwise is negative about z.
  EXPECT_NEAR(spinner->rect->localEulerZ(), -10, 1e-3) << "20 degrees a second, clockwise";

  eng::Time::SetTimeScale(0);
  StepSeconds(0.5);
  EXPECT_NEAR(spinner->rect->localEulerZ(), -10, 1e-3) << "paused game time, no turn";
  eng::Time::SetTimeScale(1);
  // A negative speed turns the other way: 40 x 0.25 s = 10 degrees, back to zero.
  spinner->speed = -40;
  StepSeconds(0.25);
  EXPECT_NEAR(spinner->rect->localEulerZ(), 0, 1e-3);
}

}  // namespace
}  // namespace uiloc_test

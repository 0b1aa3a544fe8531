/*
 * Checks how a hit becomes points: hold time steps through fixed values, and distance or auto play
 * decides whether the score doubles.
 */
#include "gameplay/HitJudgement.h"

#include <gtest/gtest.h>

namespace {

TEST(HitJudgementTest, HoldPointsStepAtTheirBoundaries) {
  struct Case {
    double held;
    int points;
  };
  // Values sit on both sides of each step, which shows the lower bounds are inclusive: 0.69 still
  // gives 3 and 0.7 already gives 5.
  for (const Case& c : {Case{0.0, 3}, Case{0.5, 3}, Case{0.69, 3}, Case{0.7, 5}, Case{0.89, 5}, Case{0.9, 7},
                        Case{1.09, 7}, Case{1.1, 9}, Case{5.0, 9}}) {
    SCOPED_TRACE(c.held);
    EXPECT_EQ(HitJudgement::HoldPoints(c.held), c.points);
  }
}

TEST(HitJudgementTest, PerfectOnTheLineGreatOffItAndAlwaysPerfectUnderAutoPlay) {
  struct Case {
    ItemType type;
    double held;
    float distance;
    bool autoPlay;
    bool perfect;
    int points;
  };
  constexpr float kPerfect = 130;
  // A distance equal to kPerfect still counts, so 130 is perfect and 130.5 is not. Perfect doubles
  // the points: a press held 1.1 earns 9, then 18.
  for (const Case& c : {Case{ItemType::click, 0, 0, false, true, 2}, Case{ItemType::click, 0, 130, false, true, 2},
                        Case{ItemType::click, 0, 130.5f, false, false, 1},
                        Case{ItemType::click, 0, 900, true, true, 2}, Case{ItemType::press, 1.1, 10, false, true, 18},
                        Case{ItemType::press, 0.6, 400, false, false, 3},
                        Case{ItemType::press, 0, 0, true, true, 6}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " held " << c.held << " at " << c.distance);
    const auto result = HitJudgement::Judge(c.type, c.held, c.distance, kPerfect, c.autoPlay);
    EXPECT_EQ(result.perfect, c.perfect);
    EXPECT_EQ(result.points, c.points);
  }
}

}  // namespace

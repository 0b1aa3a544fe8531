/*
 * Checks how a trail lays points behind a moving object, drops them with age, and blends color and
 * width along its length. The tests move a Spot, which the render fixture uses as the object's
 * world position, and run frames of 0.1 s.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace eng::test {
namespace {

class TrailRendererTest : public RenderTest {
 protected:
  void SetUp() override {
    // The base resets the engine and registers the components, so it must run before any object is
    // created.
    RenderTest::SetUp();
    GameObject* object = GameObject::Create("Comet");
    spot_ = object->AddComponent<Spot>();
    trail_ = object->AddComponent<TrailRenderer>();
    trail_->SetTime(0.5f);
    trail_->SetMinVertexDistance(5);
  }
  // Moves the object, then runs one frame of 0.1 s.
  void StepTo(float x, float y) {
    spot_->position = {x, y, 0};
    Engine::Frame(0.1f);
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const TrailPoint& p : trail_->points()) xs.push_back(p.position.x);
    return xs;
  }

  Spot* spot_ = nullptr;
  TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, LaysPointsInTheWorldAsTheObjectMovesFarEnough) {
  StepTo(0, 0);
  StepTo(3, 0);  // less than the minimum distance from the last point
  StepTo(6, 0);
  StepTo(6, 0);  // standing still
  StepTo(20, 10);
  // With a minimum distance of 5, x 3 is too close to the point at 0, but x 6 is far enough
  // because distance is measured from the last point laid.
  EXPECT_EQ(Xs(), (std::vector<float>{0, 6, 20}));
  EXPECT_EQ(trail_->points().back().position, Vector3(20, 10, 0));
  // The first point was laid at 0.1 s and five frames end at 0.5 s.
  EXPECT_FLOAT_EQ(trail_->AgeOf(trail_->points().front()), 0.4f);
}

TEST_F(TrailRendererTest, PointsExpireAfterTheTrailsTimeOfGameTime) {
  for (int i = 0; i < 5; ++i) StepTo(i * 10.0f, 0);  // laid at 0.1 .. 0.5 s
  EXPECT_EQ(trail_->positionCount(), 5);
  StepTo(40, 0);  // 0.6 s: the first point is 0.5 s old
  EXPECT_EQ(Xs(), (std::vector<float>{10, 20, 30, 40}));

  Time::SetTimeScale(0);
  Frames(10, 0.1f);
  EXPECT_EQ(trail_->positionCount(), 4) << "paused game time keeps the trail";
  Time::SetTimeScale(1);
  // The last point was laid at 0.5 s. Game time stood at 0.6 s during the pause, so four more
  // frames reach 1.0 s and its age reaches the limit of 0.5 s.
  Frames(4, 0.1f);
  EXPECT_EQ(trail_->positionCount(), 0) << "standing still lays nothing new";
  StepTo(50, 0);
  EXPECT_EQ(Xs(), (std::vector<float>{50})) << "moving on starts the ribbon again";
}

TEST_F(TrailRendererTest, NotEmittingLaysNothingAndClearForgetsEverything) {
  StepTo(0, 0);
  StepTo(10, 0);
  trail_->SetEmitting(false);
  StepTo(20, 0);
  EXPECT_EQ(Xs(), (std::vector<float>{0, 10}));
  trail_->SetEmitting(true);
  trail_->Clear();
  EXPECT_EQ(trail_->positionCount(), 0);
  StepTo(30, 0);
  EXPECT_EQ(Xs(), (std::vector<float>{30}));
}

TEST_F(TrailRendererTest, EndColoursAndWidthsRunAlongTheRibbon) {
  // One green key in the middle and no alpha keys; the setters below supply both ends. Alpha then
  // runs from 1 to 0, which makes it 0.5 halfway.
  trail_->SetColorGradient(Gradient({{{0, 1, 0, 1}, 0.5f}}, {}));
  trail_->SetStartColor({1, 0, 0, 1});
  trail_->SetEndColor({1, 0, 0, 0});
  EXPECT_EQ(trail_->startColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(trail_->endColor(), Color(1, 0, 0, 0)) << "a trail tinted red ends in transparent red";
  EXPECT_EQ(trail_->ColorAt(0.5f), Color(0, 1, 0, 0.5f)) << "the middle key stays";

  trail_->SetStartWidth(8);
  trail_->SetEndWidth(2);
  // 8 + (2 - 8) * 0.25 = 6.5. Positions past 1 stay at the end width.
  EXPECT_FLOAT_EQ(trail_->WidthAt(0.25f), 6.5f);
  EXPECT_FLOAT_EQ(trail_->WidthAt(3), 2);
}

}  // namespace
}  // namespace eng::test

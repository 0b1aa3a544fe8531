// The cover that spins and the bars that follow the music while a cell's song previews.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AudioMgr.h"
#include "screens/HeadRotate.h"
#include "screens/MusicWaver.h"
#include "tests/harness/RunWorld.h"

namespace quor::test {
namespace {

TEST(MusicWaverBands, ABandsFillIsItsLogInWholeStepsAndAnEmptyScaleStaysEmpty) {
  struct Case {
    float sum, steps, fill;
  };
  // Fill times steps is a whole number in the rows that show anything: 0.2 x 10 = 2, 0.6 x 10 = 6
  // and 2.5 x 4 = 10. Silent, very quiet and negative sums give 0, and so does a step count of
  // zero or less, which could not serve as a divisor.
  const Case cases[] = {
      {0, 10, 0},           {0.05f, 10, 0},          {0.1f, 10, 0.2f},
      {0.2f, 10, 0.6f},     {1, 4, 2.5f},  // over 1: the image clamps it
      {0.2f, 0, 0},         {0.2f, -1, 0},           {-0.5f, 10, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MusicWaver::BandFill(c.sum, c.steps), c.fill, 1e-5) << c.sum << " over " << c.steps;
}

// Keeps two playable songs, so that the running preview can belong to the cover's song or to
// another one.
class HeadRotateTest : public RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    watched_ = ReadySong(1001, 30, {1000});  // copies: a later row may move the table's rows
    other_ = ReadySong(1002, 30, {1000});
    cover_ = eng::GameObject::Create("cover");
    cover_->AddComponent<eng::RectTransform>();
    eng::Image* image = cover_->AddComponent<eng::Image>();
    rotate_ = cover_->AddComponent<HeadRotate>();
    rotate_->headImage = eng::Ref<eng::Image>(image);
    // The cover is tied to its song by name, the same key the audio manager is asked about.
    rotate_->Init(watched_.Name);
    SetDelta(kDelta);
  }
  void TearDown() override {
    eng::DestroyImmediate(cover_);
    RunWorld::TearDown();
  }
  float angle() const { return eng::RectOf(cover_)->localEulerZ(); }

  static constexpr float kDelta = 0.1f;
  SongData watched_;
  SongData other_;
  eng::GameObject* cover_ = nullptr;
  HeadRotate* rotate_ = nullptr;
};

TEST_F(HeadRotateTest, TheCoverTurnsClockwiseWhileItsSongPreviewsAndStandsStraightOtherwise) {
  Step(5);
  EXPECT_EQ(angle(), 0) << "nothing previews";

  AudioMgr& audio = *AudioMgr::Instance();
  audio.PlayTryListenBGM(watched_, true, 0, 0);
  ASSERT_TRUE(audio.IsTryListenSong(watched_.Name));
  Step(10);
  EXPECT_NEAR(angle(), -20, 0.01) << "one second at 20 degrees a second, clockwise";

  audio.PlayTryListenBGM(other_, true, 0, 0);
  // A single step is enough: the cover snaps back to 0 instead of easing there.
  Step();
  EXPECT_EQ(angle(), 0) << "another song's preview";

  audio.PlayTryListenBGM(watched_, true, 0, 0);
  // Three steps turn the cover about 6 degrees again, so the stop has an angle to reset.
  Step(3);
  audio.StopBGMMusic();
  Step();
  EXPECT_EQ(angle(), 0) << "the preview stopped";
}

TEST_F(HeadRotateTest, WithoutASongTheCoverIsLeftAlone) {
  rotate_->Init("");
  // 15 is neither the straight position nor a multiple of the 2 degrees turned per step, so a
  // reset or a turn would both show.
  eng::RectOf(cover_)->SetLocalEulerZ(15);
  AudioMgr::Instance()->PlayTryListenBGM(watched_, true, 0, 0);
  Step(5);
  EXPECT_EQ(angle(), 15);
}

}  // namespace
}  // namespace quor::test

// The field drawn offscreen in the middle of an auto-played song, compared with the stored
// reference picture. QUOR_UPDATE_REFERENCE=1 writes a new reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/kernel/Screen.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/PathItem.h"
#include "reskit/BuiltinSprites.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution
constexpr int kHeight = 960;
constexpr int kSong = 11002;  // taps and holds on every lane
constexpr double kMidRunSeconds = 21.0;
constexpr int kChannelThreshold = 48;
constexpr double kMaxDifferingShare = 0.01;
constexpr double kMaxMeanError = 2.0;

std::filesystem::path ReferencePath() { return GameHarness::SourceDir() / "tests/gameplay/field-midrun.png"; }

class FieldScreenshotTest : public FieldWorld {};

TEST_F(FieldScreenshotTest, TheFieldMidRunLooksAsItsReference) {
  eng::Screen::SetResolution(kWidth, kHeight);
  InstallBuiltinSprites();  // tiles, lanes and background drawn with the shipped pictures
  AutoMove::useAutoMove = true;
  ASSERT_TRUE(StartSong(kSong));
  ASSERT_TRUE(RunUntil([] { return AudioMgr::Instance()->GetMusicPlayedTime() >= kMidRunSeconds; }, 4000));
  ASSERT_GE(tiles().size(), 3u) << "a picture of the field with tiles on it";

  eng::OffscreenTarget target(kWidth, kHeight);
  ASSERT_TRUE(target.ok());
  const eng::RgbaImage picture = target.Capture(eng::Color::Black());
  ASSERT_FALSE(picture.empty());
  if (std::getenv("QUOR_UPDATE_REFERENCE")) {
    ASSERT_TRUE(eng::SavePng(picture, ReferencePath()));
    GTEST_SKIP() << "reference written to " << ReferencePath();
  }
  const eng::RgbaImage reference = eng::LoadPng(ReferencePath());
  ASSERT_FALSE(reference.empty()) << "no reference picture at " << ReferencePath();
  const eng::ImageDifference d = eng::CompareImages(picture, reference, kChannelThreshold);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LE(d.differingShare, kMaxDifferingShare) << "mean " << d.meanError << " max " << d.maxError;
  EXPECT_LE(d.meanError, kMaxMeanError);
  std::printf("field-midrun vs reference: %.4f%% pixels over %d, mean error %.3f\n", d.differingShare * 100,
              kChannelThreshold, d.meanError);
}

}  // namespace
}  // namespace quor::test

// The start-up cover and a later loading cover with its guide picture, drawn offscreen and held
// against kept reference pictures (tests/screens/*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/kernel/Screen.h"
#include "reskit/BuiltinSprites.h"
#include "screens/GuideWnd.h"
#include "screens/LoadingWnd.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution
constexpr int kHeight = 960;
// Text edges are placed slightly differently by font versions; colours and layout are not.
constexpr int kChannelThreshold = 48;
constexpr double kMaxDifferingShare = 0.01;
constexpr double kMaxMeanError = 2.0;

class LoadingScreenshotTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
  }
  void ExpectMatches(const std::string& name) {
    Step();
    eng::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok());
    const eng::RgbaImage picture = target.Capture(eng::Color::Black());
    ASSERT_EQ(picture.width, kWidth);
    const std::string file = name + ".png";
    ASSERT_TRUE(eng::SavePng(picture, persistentPath() / file));
    if (const char* keep = std::getenv("QUOR_SCREENSHOT_DIR"); keep && *keep)
      eng::SavePng(picture, std::filesystem::path(keep) / file);
    const auto reference = eng::LoadPng(SourceDir() / "tests/screens" / file);
    ASSERT_FALSE(reference.empty()) << "no reference picture " << file;
    const eng::ImageDifference d = eng::CompareImages(picture, reference, kChannelThreshold);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.differingShare, kMaxDifferingShare) << file << " mean " << d.meanError;
    EXPECT_LE(d.meanError, kMaxMeanError) << file;
  }
};

TEST_F(LoadingScreenshotTest, TheCoversAndTheGuideLookAsKept) {
  GlobalFunc::OpenWnd<LoadingWnd>();
  auto w = LoadingWnd::Instance();
  w->ShowFlag();
  w->ShowProcess(0.3f);
  ExpectMatches("loading_startup");

  w->HideWithAlpha();
  GlobalFunc::OpenWnd<LoadingWnd>();  // a later load: guide picture, tip, second tip
  w->ShowProcess(0.6f);
  ExpectMatches("loading_later");

  w->Hide();
  GlobalFunc::OpenWnd<GuideWnd>(nullptr, 1001);
  ExpectMatches("guide");
}

}  // namespace
}  // namespace quor::test

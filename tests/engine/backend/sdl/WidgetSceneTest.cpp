// The widget scene drawn offscreen and in a real window (under Xvfb in CI, through the
// quor_window_widgets test), each compared with the stored reference picture. QUOR_UPDATE_REFERENCE=1 writes
// the offscreen picture as the new reference instead; each run leaves what it drew in the working folder
// (widgets-offscreen.png, widgets-window.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WidgetScene.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/kernel/Engine.h"

namespace eng::test {
namespace {

// A channel further apart than this counts the pixel as different: renderers round blends and
// place polygon edges slightly differently, which stays well below it.
constexpr int kChannelThreshold = 48;
// Share of pixels that may differ that much (edge pixels of rotated and radial shapes).
constexpr double kMaxDifferingShare = 0.004;
constexpr double kMaxMeanError = 1.0;

std::filesystem::path ReferencePath() {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "tests/engine/backend/sdl/widgets.png";
}

void ExpectMatchesReference(const RgbaImage& actual, const char* savedAs) {
  ASSERT_FALSE(actual.empty());
  ASSERT_EQ(actual.width, kSceneWidth);
  ASSERT_EQ(actual.height, kSceneHeight);
  SavePng(actual, savedAs);
  const RgbaImage reference = LoadPng(ReferencePath());
  ASSERT_FALSE(reference.empty()) << "no reference picture at " << ReferencePath();
  const ImageDifference d = CompareImages(actual, reference, kChannelThreshold);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LE(d.differingShare, kMaxDifferingShare)
      << savedAs << " mean " << d.meanError << " max " << d.maxError;
  EXPECT_LE(d.meanError, kMaxMeanError) << savedAs;
  std::printf("%s vs reference: %.4f%% pixels over %d, mean error %.3f, max %d\n", savedAs,
              d.differingShare * 100, kChannelThreshold, d.meanError, d.maxError);
}

class WidgetSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildWidgetScene(); }
  void TearDown() override { Engine::Reset(); }
};

TEST_F(WidgetSceneTest, OffscreenPictureMatchesReference) {
  OffscreenTarget target(kSceneWidth, kSceneHeight);
  ASSERT_TRUE(target.ok());
  const RgbaImage picture = target.Capture(Color::Black());
  if (std::getenv("QUOR_UPDATE_REFERENCE")) {
    ASSERT_TRUE(SavePng(picture, ReferencePath()));
    GTEST_SKIP() << "reference written to " << ReferencePath();
  }
  ExpectMatchesReference(picture, "widgets-offscreen.png");
}

TEST_F(WidgetSceneTest, WindowPictureMatchesReference) {
  SdlBackendOptions options;
  options.width = kSceneWidth;
  options.height = kSceneHeight;
  options.audio = false;
  // A GPU renderer filters and places edges its own way; the software one draws the window
  // exactly as offscreen, so that the comparison stays tight.
  options.software = true;
  SdlBackend backend(options);
  if (!backend.ok()) {
    // The Xvfb run must not pass by skipping.
    if (std::getenv("QUOR_REQUIRE_WINDOW")) FAIL() << backend.error();
    GTEST_SKIP() << backend.error();
  }
  backend.SetBackground(Color::Black());
  RgbaImage picture;
  const int hook = Engine::AddPhaseHook(FramePhase::Draw, [&] { picture = backend.Screenshot(); });
  backend.RunFrame(1.0f / 60);
  Engine::RemovePhaseHook(hook);
  std::printf("window renderer: %s, video driver: %s\n", backend.rendererName().c_str(),
              SDL_GetCurrentVideoDriver());
  ExpectMatchesReference(picture, "widgets-window.png");
}

}  // namespace
}  // namespace eng::test

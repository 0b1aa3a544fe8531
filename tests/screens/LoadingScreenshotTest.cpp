// The start-up cover and a later loading cover with its guide picture, drawn offscreen and held
// against kept reference pictures (tests/screens/*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/kernel/Screen.h"
#include "reskit/BuiltinSprites.h"
#include "screens/GuideWnd.h"
#include "screens/LoadingWnd.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/ScreenshotMatch.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution
constexpr int kHeight = 960;

class LoadingScreenshotTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
  }
  void ExpectMatches(const std::string& name) {
    Step();
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens", name + ".png");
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

// The home window drawn offscreen in three languages, at the top of the list and scrolled, held
// against kept reference pictures (tests/screens/home_*.png).
#include <gtest/gtest.h>

#include <string>

#include "gameplay/AudioMgr.h"
#include "tests/screens/HomeScreenFixture.h"
#include "tests/screens/ScreenshotMatch.h"
#include "ui/localisation/LanguageManager.h"

namespace quor::test {
namespace {

constexpr int kRows = 24;
constexpr int kScrolledRow = 10;
constexpr double kSettleSeconds = 0.5;

class HomeScreenshotTest : public HomeScreenTest {
 protected:
  void ExpectMatches(const std::string& name) {
    StepSeconds(kSettleSeconds);  // the list panel has slid in
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens", name + ".png");
  }
};

TEST_F(HomeScreenshotTest, HomeAndTheScrolledListLookAsKeptInEachLanguage) {
  for (const char* language : {"English", "Arabic", "Japanese"}) {
    SCOPED_TRACE(language);
    UseSongs(kRows);
    LanguageManager::UseLanguage(language);
    const auto home = OpenHome();
    AudioMgr::Instance()->StopBGMMusic();  // the picture does not depend on the music's arrival
    home->RefreshUI(0);
    const std::string suffix = std::string("_") + language;
    ExpectMatches("home_top" + suffix);
    Scroller().SetScrollPosition(Scroller().GetScrollPositionForDataIndex(kScrolledRow, eng::CellViewPosition::Before));
    Step();
    ExpectMatches("home_scrolled" + suffix);
    home->Close();
    Step();
  }
}

}  // namespace
}  // namespace quor::test

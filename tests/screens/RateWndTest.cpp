// The rate-us window: star taps, the store page only for five stars, the late close button, the page
// events.
#include "screens/settings/RateWnd.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Application.h"
#include "tests/screens/SettingsFixture.h"

namespace quor::test {
namespace {

// Opens the page through its window and reads the outcome from three places: the saved store flag,
// the links opened and the recorded calls.
class RateWndTest : public SettingsTest {
 protected:
  RatePage& Open() {
    GlobalFunc::OpenWnd<RateWnd>();
    RatePage* page = RateWnd::Instance()->WndObject()->GetComponent<RatePage>();
    EXPECT_TRUE(page);
    return *page;
  }
  static int GoneToStore() { return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::IsGoRateUs, 0, 0); }
  // Writes the stars as text, lit as * and unlit or missing as a dot, so four of five read as four
  // stars and one dot.
  static std::string Lit(const RatePage& page) {
    std::string lit;
    for (const auto& star : page.starList) lit += star && star->activeSelf() ? '*' : '.';
    return lit;
  }
};

TEST_F(RateWndTest, FourStarsCloseTheWindowWithoutTheStorePage) {
  RatePage& page = Open();
  EXPECT_FALSE(page.confirmRateBtn->gameObject()->activeSelf());
  // Buttons count from zero, so index 3 is the fourth star. The confirm button is hidden until a
  // star has been tapped.
  Tap(page.starButtons[3]);
  EXPECT_EQ(Lit(page), "****.");
  EXPECT_TRUE(page.confirmRateBtn->gameObject()->activeSelf());
  Tap(page.confirmRateBtn);
  EXPECT_FALSE(RateWnd::Exist());
  EXPECT_TRUE(links_->opened().empty());
  EXPECT_EQ(GoneToStore(), 0);
  EXPECT_EQ(CountOf("hideBanner"), 1);
}

TEST_F(RateWndTest, FiveStarsAfterTwoOpenTheStorePageOnceAndRememberIt) {
  RatePage& page = Open();
  Tap(page.starButtons[1]);
  EXPECT_EQ(Lit(page), "**...");
  // The second tap replaces the first choice and does not add to it: the count is 5, not 7.
  Tap(page.starButtons[4]);
  EXPECT_EQ(Lit(page), "*****");
  EXPECT_EQ(page.starCount, 5);
  Tap(page.confirmRateBtn);
  EXPECT_EQ(links_->opened(),
            std::vector<std::string>{"https://store.test/store/apps/details?id=" + eng::Application::identifier()});
  EXPECT_EQ(GoneToStore(), 1);
  EXPECT_FALSE(RateWnd::Exist());
}

TEST_F(RateWndTest, TheCloseButtonAppearsAfterThreeSecondsAndOnlyCloses) {
  // With frames of 0.1 s, 29 of them reach 2.9 s and the thirtieth reaches the three seconds. The
  // delta is set before opening so the whole wait runs at this pace.
  SetDelta(0.1f);
  RatePage& page = Open();
  eng::GameObject* close = page.rateHideBtn->gameObject();
  Step(29);
  EXPECT_FALSE(close->activeSelf());
  Step(1);
  EXPECT_TRUE(close->activeSelf());
  Tap(page.rateHideBtn);
  EXPECT_FALSE(RateWnd::Exist());
  EXPECT_EQ(GoneToStore(), 0);
  EXPECT_EQ(CountOf("hideBanner"), 1);
}

TEST_F(RateWndTest, OpeningSendsTheRatePageEventTwiceAndShowsTheBanner) {
  Open();
  // Two events for a single opening are the expected count here, so a change that sends just one
  // fails this test.
  EXPECT_EQ(CountOf("page_show rate 0"), 2);
  EXPECT_EQ(CountOf("showBanner"), 1);
}

}  // namespace
}  // namespace quor::test

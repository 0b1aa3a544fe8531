// The rate-us window: star taps, the store page only for five stars, the late close button, the
// page events, and when the home window offers it.
#include "screens/settings/RateWnd.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Application.h"
#include "engine/store/Prefs.h"
#include "screens/settings/RateUsPacing.h"
#include "tests/screens/SettingsFixture.h"

namespace quor::test {
namespace {

class RateWndTest : public SettingsTest {
 protected:
  RatePage& Open() {
    GlobalFunc::OpenWnd<RateWnd>();
    RatePage* page = RateWnd::Instance()->WndObject()->GetComponent<RatePage>();
    EXPECT_TRUE(page);
    return *page;
  }
  static int GoneToStore() { return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::IsGoRateUs, 0, 0); }
  static std::string Lit(const RatePage& page) {
    std::string lit;
    for (const auto& star : page.starList) lit += star && star->activeSelf() ? '*' : '.';
    return lit;
  }
};

TEST_F(RateWndTest, FourStarsCloseTheWindowWithoutTheStorePage) {
  RatePage& page = Open();
  EXPECT_FALSE(page.confirmRateBtn->gameObject()->activeSelf());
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
  EXPECT_EQ(CountOf("page_show rate 0"), 2);
  EXPECT_EQ(CountOf("showBanner"), 1);
}

TEST_F(RateWndTest, TheHomeWindowOffersItOnlyUnderItsRules) {
  struct Case {
    const char* name;
    int startCount;
    int fullStarRuns;
    int goneToStore;
    bool offered;
  };
  const Case cases[] = {
      {"qualifies", 1, 2, 0, true},
      {"no game started since", 0, 2, 0, false},
      {"one full-star run today", 1, 1, 0, false},
      {"already rated", 1, 5, 1, false},
  };
  RecordDataMgr& records = *RecordDataMgr::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records.SetRecordDataInt(RecordKey::StartGameForRateCount, c.startCount, 0);
    records.SetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, c.fullStarRuns);
    records.SetRecordDataInt(RecordKey::IsGoRateUs, c.goneToStore, 0);
    records.SetRecordDataForDayInt(RecordKey::RateTodayCount, 2);
    EXPECT_EQ(RateUsPacing::OfferIfDue(), c.offered);
    EXPECT_EQ(RateWnd::Exist(), c.offered);
    EXPECT_EQ(records.GetRecordDataForDayInt(RecordKey::RateTodayCount, -1), c.offered ? 1 : 2);
    if (c.offered) {
      // The chance is used up until the next game start.
      EXPECT_EQ(eng::Prefs::Current().GetInt(RecordKey::StartGameForRateCount, -1), 0);
      RateWnd::Instance()->Close();
      EXPECT_FALSE(RateUsPacing::OfferIfDue());
    }
  }
}

}  // namespace
}  // namespace quor::test

/*
 * Drives the loading cover through its life: the start-up show, later shows, self-running
 * progress, the fade, the back button and the tips. The window tells the first show from later
 * ones, so most cases first open and hide it once to get past start-up. Time moves only when a
 * test steps frames, which lets progress and fade be checked at exact moments. Banner and
 * back-button effects are read as counts of recorded calls.
 */
#include "screens/LoadingWnd.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "engine/kernel/Time.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;

class LoadingWndTest : public ScreenTest {
 protected:
  static std::shared_ptr<LoadingWnd> Open() {
    GlobalFunc::OpenWnd<LoadingWnd>();
    return LoadingWnd::Instance();
  }
  // The start-up cover shown and hidden again: the next show is a later load.
  static std::shared_ptr<LoadingWnd> OpenPastStartUp() {
    // Hiding the start-up cover takes effect at once, so no frames have to be stepped before the
    // next show.
    auto w = Open();
    w->HideWithAlpha();
    return w;
  }
  static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
  static std::string Text(const eng::Ref<eng::Text>& t) { return t ? t->text() : "<none>"; }
};

TEST_F(LoadingWndTest, TheStartUpCoverShowsTheLoginBackgroundAndHidesAtOnce) {
  auto w = Open();
  EXPECT_TRUE(w->Visible());
  EXPECT_TRUE(Shown(w->loginBG));
  EXPECT_FALSE(Shown(w->loadingBG));
  EXPECT_EQ(Text(w->process), "0%");
  EXPECT_EQ(CountOf("showBanner"), 0);
  w->HideWithAlpha();
  EXPECT_FALSE(w->Visible()) << "no fade over the start-up cover";
  EXPECT_EQ(CountOf("hideBanner"), 0) << "no banner was shown, so none is hidden";
}

TEST_F(LoadingWndTest, ALaterShowStartsFromZeroWithATipAndTheBanner) {
  auto w = OpenPastStartUp();
  // Progress has to be away from zero here, otherwise the 0% expected below would not prove that a
  // new show resets it.
  StepSeconds(2);  // the start-up loop has reached 1
  GlobalFunc::OpenWnd<LoadingWnd>();
  EXPECT_TRUE(w->Visible());
  EXPECT_FALSE(Shown(w->loginBG));
  EXPECT_TRUE(Shown(w->loadingBG));
  EXPECT_EQ(Text(w->process), "0%");
  EXPECT_FLOAT_EQ(w->slider->value(), 0);
  EXPECT_EQ(CountOf("showBanner"), 1);
  // Which guide tip comes up is not fixed, so the text is checked for membership in the set of
  // possible ones.
  std::set<std::string> tips;
  for (const char* key : {"guide_tip_1", "guide_tip_2", "guide_tip_3"})
    tips.insert(LanguageManager::GetValidatedString(key));
  EXPECT_TRUE(tips.count(Text(w->guideTip))) << Text(w->guideTip);
  EXPECT_FALSE(Text(w->guideTip).empty());
}

TEST_F(LoadingWndTest, ProgressClimbsByItselfAndNeverMovesBack) {
  auto w = OpenPastStartUp();
  GlobalFunc::OpenWnd<LoadingWnd>();
  // One frame now lasts exactly one progress wait, so each step adds one increment: ten frames of
  // 0.05 make 0.5.
  SetDelta(LoadingWnd::kProgressWait);
  Step(10);
  EXPECT_NEAR(w->processNum(), 0.5f, 1e-4f);
  EXPECT_EQ(Text(w->process), "50%");
  // A value below the current one is ignored: 0.3 leaves the cover at 50%, while 1.0 afterwards
  // moves it on.
  w->ShowProcess(0.3f);
  EXPECT_NEAR(w->processNum(), 0.5f, 1e-4f);
  EXPECT_EQ(Text(w->process), "50%");
  w->ShowProcess(1.0f);
  EXPECT_EQ(Text(w->process), "100%");
  EXPECT_FLOAT_EQ(w->slider->value(), 1.0f);
}

TEST_F(LoadingWndTest, AQuickSecondShowRestartsTheLoopInsteadOfAddingOne) {
  auto w = OpenPastStartUp();
  GlobalFunc::OpenWnd<LoadingWnd>();
  SetDelta(LoadingWnd::kProgressWait);
  // Leaves the first show's loop part way, at two increments, when the window is hidden.
  Step(2);
  w->Hide();
  GlobalFunc::OpenWnd<LoadingWnd>();
  EXPECT_EQ(w->processNum(), 0);
  // Four frames must give four increments, 0.2. Had the first loop survived beside the new one,
  // they would give eight, 0.4.
  Step(4);
  EXPECT_NEAR(w->processNum(), 4 * LoadingWnd::kProgressStep, 1e-4f);
}

TEST_F(LoadingWndTest, ALaterCoverFadesOutAndTheBannerIsHiddenOncePerShow) {
  auto w = OpenPastStartUp();
  GlobalFunc::OpenWnd<LoadingWnd>();
  w->HideWithAlpha();
  EXPECT_TRUE(w->Visible()) << "a later cover fades first";
  // At 0.1 s a frame the cover is still partly visible after 0.3 s and gone after 0.6 s, so the
  // fade ends between the two.
  SetDelta(0.1f);
  Step(3);
  EXPECT_TRUE(w->Visible());
  EXPECT_LT(w->group->alpha(), 1.0f);
  Step(3);
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(CountOf("showBanner"), 1);
  EXPECT_EQ(CountOf("hideBanner"), 1);
}

TEST_F(LoadingWndTest, ShowingAgainDuringTheFadeKeepsTheCoverUp) {
  auto w = OpenPastStartUp();
  GlobalFunc::OpenWnd<LoadingWnd>();
  w->HideWithAlpha();
  SetDelta(0.1f);
  // Stops 0.2 s into the fade, before it can finish and hide the window by itself.
  Step(2);
  w->Hide();
  GlobalFunc::OpenWnd<LoadingWnd>();
  // One full second is longer than the fade takes, so a fade left running from the earlier hide
  // would have closed the window by now.
  Step(10);
  EXPECT_TRUE(w->Visible());
  EXPECT_FLOAT_EQ(w->group->alpha(), 1.0f);
}

TEST_F(LoadingWndTest, TheBackButtonGoesHomeOnlyWhileTheCoverIsUp) {
  auto w = OpenPastStartUp();
  GlobalFunc::OpenWnd<LoadingWnd>();
  w->backBtn->onClick.Invoke();
  EXPECT_EQ(CountOf("backToHomeScene"), 1);
  w->Hide();
  // The button object still exists after the hide; the count stays at 1 because the tap no longer
  // reaches a listener.
  w->backBtn->onClick.Invoke();
  EXPECT_EQ(CountOf("backToHomeScene"), 1);
  GlobalFunc::OpenWnd<LoadingWnd>();
  w->backBtn->onClick.Invoke();
  EXPECT_EQ(CountOf("backToHomeScene"), 2) << "one listener per show";
}

TEST_F(LoadingWndTest, TheSecondTipIsOneOfTheConfiguredKeysAndTheFlagIsTheEarphoneHint) {
  auto w = Open();
  w->ShowFlag();
  EXPECT_EQ(Text(w->guideTip2), LanguageManager::GetValidatedString("for_the_best_experience") + "\n" +
                                    LanguageManager::GetValidatedString("wear_the_earphone"));
  w->HideWithAlpha();
  std::set<std::string> seen;
  const std::vector<std::string> keys = GlobalDataManager::Instance()->GetTipKeys();
  ASSERT_EQ(keys.size(), 3u);
  // The loop repeats so that each of the three keys gets its turn. If picks are uniform and
  // independent, 40 shows miss one of them about three times in ten million runs. Hide closes
  // without a fade, so no frames are needed between shows.
  for (int show = 0; show < 40; ++show) {
    GlobalFunc::OpenWnd<LoadingWnd>();
    seen.insert(Text(w->guideTip2));
    w->Hide();
  }
  std::set<std::string> expected;
  for (const std::string& key : keys) expected.insert(LanguageManager::GetValidatedString(key));
  EXPECT_EQ(seen, expected) << "every configured tip comes up, and nothing else";
}

// The tables of this case: no guide tips and no second-tip row.
class EmptyTips final : public ITableTextSource {
 public:
  // Both replaced tables keep their two header rows and have no data rows, so they still parse as
  // tables but come out empty; other names are passed on to the shipped text.
  std::optional<std::string> LoadText(const std::string& name) const override {
    if (name.find("GuideTipData") != std::string::npos) return "Id\tPicture\tTip key\nId\tGuideRes\tTipKey\n";
    if (name.find("GlobalData") != std::string::npos)
      return "Id\tName\tValue\tText\tWhat\nIndex\tGlobalKey\tValue\tStringValue\tDescription\n";
    return shipped_.LoadText(name);
  }

 private:
  ContentTableTextSource shipped_;
};

TEST_F(LoadingWndTest, WithoutTipRowsALaterShowKeepsThePictureAndTips) {
  ITableTextSource::Use(std::make_unique<EmptyTips>());
  // Managers that had already loaded would keep the shipped rows. Dropping them after the source
  // is swapped makes their next use read the empty tables.
  GuideTipManager::DestroyInstanceForTest();
  GlobalDataManager::DestroyInstanceForTest();
  auto w = Open();
  w->ShowFlag();
  const std::string flag = Text(w->guideTip2);
  w->HideWithAlpha();
  GlobalFunc::OpenWnd<LoadingWnd>();
  EXPECT_TRUE(w->Visible());
  EXPECT_TRUE(Shown(w->loadingBG));
  // With nothing to pick from, the first tip stays blank and the second keeps the text ShowFlag
  // gave it on the start-up cover.
  EXPECT_EQ(Text(w->guideTip), "");
  EXPECT_EQ(Text(w->guideTip2), flag);
}

}  // namespace
}  // namespace quor::test

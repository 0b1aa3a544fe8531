// The settings page: switches, language list, about page and links, back chain.
#include "screens/settings/SettingWnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/DataManager.h"
#include "engine/kernel/Application.h"
#include "engine/store/Prefs.h"
#include "gameplay/AdjustMusicCom.h"
#include "gameplay/MusicOffset.h"
#include "screens/settings/RateWnd.h"
#include "tests/screens/SettingsFixture.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/localisation/LocalizationText.h"

namespace quor::test {
namespace {

// Ties a switch's button to its store key and its getter. The member pointers are applied to the
// page and the records of the running test, so one loop covers all the switches.
struct SwitchCase {
  const char* name;
  eng::Ref<eng::Button> SettingWnd::*button;
  std::string_view key;
  bool (RecordDataMgr::*setting)() const;
};

const SwitchCase kSwitches[] = {
    {"vibration", &SettingWnd::vibrateBtn, RecordKey::Setting_Vibrate, &RecordDataMgr::Vibrate},
    {"sound", &SettingWnd::soundEfBtn, RecordKey::Setting_SoundEffect, &RecordDataMgr::SoundEffect},
    {"hit effects", &SettingWnd::hitEfBtn, RecordKey::Setting_HittingEffect, &RecordDataMgr::HittingEffect},
    {"camera shake", &SettingWnd::cameraShakeBtn, RecordKey::Setting_CameraShake, &RecordDataMgr::CameraShake},
};

// Gives false for a missing button or child as well as for an inactive one. A lone false result
// therefore proves little, and callers also check that the other look is shown. Only the child's
// own flag is read, not that of its parents.
bool Shows(const eng::Ref<eng::Button>& button, const char* child) {
  const eng::GameObject* look = button ? button->gameObject()->Find(child) : nullptr;
  return look && look->activeSelf();
}

TEST_F(SettingsTest, EachSwitchTapInvertsItsSettingShowsItAndPlaysNoSound) {
  SettingWnd& page = OpenSettings();
  RecordDataMgr& records = *RecordDataMgr::Instance();
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.name);
    const eng::Ref<eng::Button>& button = page.*c.button;
    // Nothing is stored yet, so this also checks that the setting is on by default; the rest of
    // the loop counts on that start.
    ASSERT_TRUE((records.*c.setting)());
    EXPECT_TRUE(Shows(button, "On"));
    EXPECT_FALSE(Shows(button, "Off"));
    // Drops what opening the page recorded, so the check below sees this one tap only.
    calls_.clear();
    Tap(button);
    EXPECT_FALSE((records.*c.setting)());
    // The fallback -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(eng::Prefs::Current().GetInt(c.key, -1), 1);  // the store holds 1 for off
    EXPECT_FALSE(Shows(button, "On"));
    EXPECT_TRUE(Shows(button, "Off"));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(calls_.empty()) << calls_.front();
    Tap(button);
    EXPECT_TRUE((records.*c.setting)());
    EXPECT_EQ(eng::Prefs::Current().GetInt(c.key, -1), 0);
    EXPECT_TRUE(Shows(button, "On"));
  }
}

TEST_F(SettingsTest, ASwitchShowsTheSavedStateWhenThePageOpens) {
  // Two settings are off and two stay on, so a page that ignored the records or mixed up its
  // buttons would show at least one wrong look.
  RecordDataMgr::Instance()->SetSoundEffect(false);
  RecordDataMgr::Instance()->SetCameraShake(false);
  SettingWnd& page = OpenSettings();
  EXPECT_TRUE(Shows(page.vibrateBtn, "On"));
  EXPECT_TRUE(Shows(page.soundEfBtn, "Off"));
  EXPECT_TRUE(Shows(page.hitEfBtn, "On"));
  EXPECT_TRUE(Shows(page.cameraShakeBtn, "Off"));
}

TEST_F(SettingsTest, TheLanguageListHoldsEveryLanguageOnceInOrderWithTheOneInUseMarked) {
  SettingWnd& page = OpenSettings();
  const auto& items = page.languageItems();
  ASSERT_EQ(items.size(), LanguageManager::languageNativeNames.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(items[i]);
    EXPECT_EQ(items[i]->language, LanguageManager::languageNativeNames[i]);
    // Works both ways: the English item must be marked and every other one must not be. The mark
    // goes by systemLan, while language holds the native name compared above.
    EXPECT_EQ(items[i]->isOn->activeSelf(), items[i]->systemLan == "English");
  }
  EXPECT_EQ(page.showLan->text(), "English");
  // Disabling and enabling the page again makes no second list.
  page.gameObject()->SetActive(false);
  page.gameObject()->SetActive(true);
  EXPECT_EQ(page.scrollViewRoot->childCount(), static_cast<int>(items.size()) + 1);  // and the hidden template
}

TEST_F(SettingsTest, PickingALanguageRelabelsTheOpenWindowsAndClosesTheList) {
  SettingWnd& page = OpenSettings();
  Tap(page.languageBtn);
  ASSERT_TRUE(page.languageRoot->activeSelf());
  // Looked up once and read again after the change, so the new text shows that the open window
  // itself was relabelled.
  const eng::Text* title = page.gameObject()->Find("Title")->GetComponent<eng::Text>();
  ASSERT_THAT(title->text(), testing::EndsWith("Settings"));  // after the direction mark
  // Kept for the check after the list is opened again, which must mark this same item.
  const eng::Ref<LanguageItem> german = page.languageItems()[LanguageManager::GetLangIndex("German")];
  Tap(german->changeLanguageBtn);
  EXPECT_EQ(LanguageManager::usedLanguage(), "German");
  EXPECT_THAT(title->text(), testing::EndsWith("Einstellungen"));
  EXPECT_EQ(page.showLan->text(), "Deutsch");
  EXPECT_FALSE(page.languageRoot->activeSelf());
  EXPECT_TRUE(page.gameObject()->activeSelf());  // the back step closed only the list
  Tap(page.languageBtn);  // opened again, it marks the new language
  EXPECT_TRUE(german->isOn->activeSelf());
  EXPECT_FALSE(page.languageItems()[LanguageManager::GetLangIndex("English")]->isOn->activeSelf());
}

TEST_F(SettingsTest, BackClosesTheAboutPageThenTheLanguageListThenTheSettingsPageAlwaysWithItsSound) {
  SettingWnd& page = OpenSettings();
  eng::GameObject* home = MainWnd::Instance()->WndObject();
  // Both pages are open at once, the list first and the about page second, and each back tap may
  // close just one of them.
  Tap(page.languageBtn);
  Tap(page.aboutUsBtn);
  calls_.clear();
  Tap(page.backBtn);
  EXPECT_FALSE(page.aboutUsRoot->activeSelf());
  EXPECT_TRUE(page.languageRoot->activeSelf());
  Tap(page.backBtn);
  EXPECT_FALSE(page.languageRoot->activeSelf());
  EXPECT_TRUE(page.gameObject()->activeSelf());
  Tap(page.backBtn);
  EXPECT_FALSE(page.gameObject()->activeSelf());
  EXPECT_TRUE(home->Find("MainPage")->activeSelf());
  // One sound for each of the three back taps; the list was cleared after the pages had been
  // opened.
  EXPECT_EQ(CountOf("sound sound_2001"), 3);
}

// The offset page: its button opens it with the shipped click track, back leaves it unsaved and
// closes only it, and its OK saves the offset the field's spawn clock then runs by.
TEST_F(SettingsTest, TheOffsetPageOpensFromItsButtonBackClosesOnlyItAndItsOkSavesWhatTheFieldUses) {
  // The fallback -99 stands for "nothing stored", since no offset used in this test comes near it.
  const auto stored = [] { return eng::Prefs::Current().GetFloat(RecordKey::MusicOffset, -99); };
  SettingWnd& page = OpenSettings();
  ASSERT_TRUE(page.musicAdjustBtn && page.musicAdRoot);
  EXPECT_FALSE(page.musicAdRoot->activeSelf());
  Tap(page.musicAdjustBtn);
  ASSERT_TRUE(page.musicAdRoot->activeSelf());
  AdjustMusicCom* widget = page.musicAdRoot->GetComponent<AdjustMusicCom>();
  ASSERT_TRUE(widget && widget->clip) << "the calibration clip ships under Music/Fx";
  EXPECT_NEAR(widget->clipLen, 2.0f, 0.01f);
  EXPECT_TRUE(widget->playing);
  EXPECT_EQ(widget->delayText->text(), "+0.04s");
  // Each tap moves the offset by 0.01 s: 0.04 + 3 x 0.01 = 0.07.
  for (int i = 0; i < 3; ++i) Tap(widget->laterBtn);
  EXPECT_EQ(widget->delayText->text(), "+0.07s");

  calls_.clear();
  Tap(page.backBtn);
  EXPECT_FALSE(page.musicAdRoot->activeSelf());
  EXPECT_TRUE(page.gameObject()->activeSelf());
  EXPECT_EQ(CountOf("sound sound_2001"), 1);
  EXPECT_EQ(stored(), -99) << "back saves nothing";

  Tap(page.musicAdjustBtn);
  // The page starts again from 0.04, so the 0.07 given up by going back has not stayed in the
  // widget.
  EXPECT_EQ(widget->delayText->text(), "+0.04s");
  // 0.04 - 6 x 0.01 = -0.02, which also takes the label and the stored value below zero.
  for (int i = 0; i < 6; ++i) Tap(widget->earlierBtn);
  EXPECT_EQ(widget->delayText->text(), "-0.02s");
  Tap(widget->okBtn);
  EXPECT_FALSE(page.musicAdRoot->activeSelf());
  EXPECT_TRUE(page.gameObject()->activeSelf());
  EXPECT_NEAR(stored(), -0.02f, 1e-6f);
  // The shift is the saved offset less DataManager::musicTime, so this checks that the saved value
  // reaches the spawn clock and not just the store.
  EXPECT_NEAR(MusicOffset::SpawnShift(), -0.02f - DataManager::musicTime, 1e-6f);
}

TEST_F(SettingsTest, LeavingThePageHidesItsListAndAboutPage) {
  SettingWnd& page = OpenSettings();
  // Opens all four sub-pages without closing any, so the one SetActive(false) has to clear them
  // together.
  Tap(page.languageBtn);
  Tap(page.aboutUsBtn);
  Tap(page.musicAdjustBtn);
  Tap(page.sensitiveBtn);
  page.gameObject()->SetActive(false);
  // activeSelf matters here: activeInHierarchy would be false just because the parent is hidden,
  // even if the sub-page were still set to show and came back with the settings page.
  EXPECT_FALSE(page.languageRoot->activeSelf());
  EXPECT_FALSE(page.aboutUsRoot->activeSelf());
  EXPECT_FALSE(page.musicAdRoot->activeSelf());
  EXPECT_FALSE(page.sensiciveAdRoot->activeSelf());
  // Its buttons are deaf while it is hidden.
  page.vibrateBtn->onClick.Invoke();
  // Vibration is on by default, so a listener that still answered would have turned it off.
  EXPECT_TRUE(RecordDataMgr::Instance()->Vibrate());
}

TEST_F(SettingsTest, ThePolicyAndContactButtonsOpenExactlyTheConfiguredAddresses) {
  SettingWnd& page = OpenSettings();
  Tap(page.aboutUsBtn);
  Tap(page.policyBtn);
  Tap(page.serviceBtn);
  // Compares the whole record, so an extra link or a wrong order fails too. Both addresses are the
  // ones the fixture put into ScreenSettings.
  EXPECT_EQ(links_->opened(), (std::vector<std::string>{"https://policy.test/p.html", "https://service.test/c.html"}));
}

TEST_F(SettingsTest, TheRateButtonOpensTheRateWindowAndTheAboutPageShowsTheVersion) {
  SettingWnd& page = OpenSettings();
  Tap(page.ratingUsBtn);
  // Exist is asked first, so Instance is reached only when there is a window.
  EXPECT_TRUE(RateWnd::Exist() && RateWnd::Instance()->Visible());
  EXPECT_EQ(page.versionText->text(), eng::Application::version());
}

}  // namespace
}  // namespace quor::test

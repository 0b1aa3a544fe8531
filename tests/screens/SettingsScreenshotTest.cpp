// The settings page, its language list, sensitivity and music-offset pages, the rate-us window and the debug
// panel, drawn offscreen and held against kept reference pictures (tests/screens/*.png).
#include <gtest/gtest.h>

#include <string>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Screen.h"
#include "reskit/BuiltinSprites.h"
#include "screens/debug/DebugWnd.h"
#include "screens/settings/RateWnd.h"
#include "tests/screens/ScreenshotMatch.h"
#include "tests/screens/SettingsFixture.h"
#include "ui/localisation/LanguageManager.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution
constexpr int kHeight = 960;

class SettingsScreenshotTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
  }
  void ExpectMatches(const std::string& name) {
    Step();
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens", name + ".png");
  }
};

// English keeps the plain names; every other language adds its own.
struct Language {
  const char* name;
  const char* suffix;
};
constexpr Language kLanguages[] = {{"English", ""}, {"Arabic", "_Arabic"}};

TEST_F(SettingsScreenshotTest, TheSettingsPagesLookAsKept) {
  RecordDataMgr::Instance()->SetSoundEffect(false);
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::SensiciveSetting, 0.015f, 0);
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LanguageManager::UseLanguage(language.name);
    SettingWnd& page = OpenSettings();
    const std::string suffix = language.suffix;
    ExpectMatches("settings_page" + suffix);
    Tap(page.languageBtn);
    ExpectMatches("settings_languages" + suffix);
    Tap(page.backBtn);
    Tap(page.sensitiveBtn);
    ExpectMatches("settings_sensitivity" + suffix);
    page.sensiciveAdRoot->SetActive(false);
    Tap(page.musicAdjustBtn);
    ExpectMatches("settings_music_offset" + suffix);
    MainWnd::Instance()->Close();
    Step();
  }
}

TEST_F(SettingsScreenshotTest, TheRateWindowLooksAsKept) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LanguageManager::UseLanguage(language.name);
    OpenSettings();
    GlobalFunc::OpenWnd<RateWnd>();
    RatePage* rate = RateWnd::Instance()->WndObject()->GetComponent<RatePage>();
    ASSERT_TRUE(rate);
    rate->OnStarClick(3);
    ExpectMatches(std::string("rate_us") + language.suffix);
    RateWnd::Instance()->Close();
    MainWnd::Instance()->Close();
    Step();
  }
}

// The panel's own texts stay untranslated; the home window under it and the layout do not.
TEST_F(SettingsScreenshotTest, TheDebugPanelLooksAsKept) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LanguageManager::UseLanguage(language.name);
    OpenSettings();
    GlobalFunc::OpenWnd<DebugWnd>();
    DebugWnd::Instance()->RefreshText("加1000钻");
    ExpectMatches(std::string("debug_panel") + language.suffix);
    DebugWnd::Instance()->Close();
    MainWnd::Instance()->Close();
    Step();
  }
}

}  // namespace
}  // namespace quor::test

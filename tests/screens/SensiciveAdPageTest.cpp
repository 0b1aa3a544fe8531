// The touch-sensitivity page: slider scale, label, preset marks, saving only on OK.
#include "screens/settings/SensiciveAdPage.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/ConfigId.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/GlobalDataManager.h"
#include "tests/screens/SettingsFixture.h"

namespace quor::test {
namespace {

class SensiciveAdPageTest : public SettingsTest {
 protected:
  SensiciveAdPage& OpenPage() {
    SettingWnd& settings = OpenSettings();
    Tap(settings.sensitiveBtn);
    SensiciveAdPage* page = settings.sensiciveAdRoot->GetComponent<SensiciveAdPage>();
    EXPECT_TRUE(page && settings.sensiciveAdRoot->activeInHierarchy());
    return *page;
  }
  static float Saved() { return RecordDataMgr::Instance()->GetRecordDataFloat(RecordKey::SensiciveSetting, 0, -1); }
  static float Config(int id) { return GlobalDataManager::Instance()->GetConfigValue(id); }
  static std::string Marked(const SensiciveAdPage& p) {
    std::string shown;
    if (p.lowFlag->activeSelf()) shown += "low ";
    if (p.medFlag->activeSelf()) shown += "med ";
    if (p.highFlag->activeSelf()) shown += "high ";
    if (p.customFlag->activeSelf()) shown += "custom ";
    return shown;
  }
};

TEST_F(SensiciveAdPageTest, TheSavedValueSetsSliderLabelAndMark) {
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::SensiciveSetting, 0.015f, 0);
  SensiciveAdPage& page = OpenPage();
  EXPECT_FLOAT_EQ(page.slider->value(), 0.5f);
  EXPECT_EQ(page.sliderTxt->text(), "15.00");
  EXPECT_EQ(Marked(page), "custom ");
}

TEST_F(SensiciveAdPageTest, EachPresetShowsItsOwnMarkWhenSavedAndAfterItsButton) {
  struct Case {
    int configId;
    eng::Ref<eng::Button> SensiciveAdPage::*button;
    const char* mark;
  };
  const Case cases[] = {{ConfigId::LowSensitivity, &SensiciveAdPage::lowBtn, "low "},
                        {ConfigId::MediumSensitivity, &SensiciveAdPage::medBtn, "med "},
                        {ConfigId::HighSensitivity, &SensiciveAdPage::highBtn, "high "}};
  ASSERT_NE(Config(ConfigId::LowSensitivity), Config(ConfigId::HighSensitivity));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::SensiciveSetting, Config(c.configId), 0);
    SensiciveAdPage& page = OpenPage();
    EXPECT_EQ(Marked(page), c.mark);
    // A preset reached by its button keeps its mark: the slider's way back is not taken.
    page.slider->SetValue(0.77f);
    EXPECT_EQ(Marked(page), "custom ");
    Tap(page.*c.button);
    EXPECT_EQ(Marked(page), c.mark);
    EXPECT_EQ(page.nowValue, Config(c.configId));
    MainWnd::Instance()->Close();
    Step();
  }
}

// The shipped presets and the default must lie inside the slider's range: a value beyond its end
// would pin the handle there, and a drag from it would store what the handle shows, not the preset.
TEST_F(SensiciveAdPageTest, TheDefaultAndEveryPresetShowTheHandleWhereTheirValueIsAndOkKeepsIt) {
  struct Case {
    const char* name;
    int configId;
    bool saved;  // false: nothing saved yet, the default shows
  };
  // In this order: the default is read before anything is saved.
  const Case cases[] = {{"default", ConfigId::MediumSensitivity, false},
                        {"low", ConfigId::LowSensitivity, true},
                        {"medium", ConfigId::MediumSensitivity, true},
                        {"high", ConfigId::HighSensitivity, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float preset = Config(c.configId);
    ASSERT_GT(preset, 0);
    if (c.saved) RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::SensiciveSetting, preset, 0);
    SensiciveAdPage& page = OpenPage();
    const eng::Slider& slider = *page.slider;
    EXPECT_GT(slider.value(), slider.minValue());
    EXPECT_LT(slider.value(), slider.maxValue()) << "the handle is pinned at the end";
    EXPECT_NEAR(slider.value() * SensiciveAdPage::kSliderSpan, preset, 1e-6);
    char label[32];
    std::snprintf(label, sizeof label, "%.2f", preset * 1000);
    EXPECT_EQ(page.sliderTxt->text(), label);
    Tap(page.okBtn);
    EXPECT_EQ(Saved(), preset);
    // Reopened, the page shows the same place; the slider's own read-back stores the same value.
    SensiciveAdPage& again = OpenPage();
    EXPECT_FLOAT_EQ(again.slider->value(), slider.value());
    again.slider->onValueChanged.Invoke(again.slider->value());  // a drag that ends where it began
    Tap(again.okBtn);
    EXPECT_NEAR(Saved(), preset, 1e-6);
    MainWnd::Instance()->Close();
    Step();
  }
}

TEST_F(SensiciveAdPageTest, NothingIsSavedWithoutOkAndOkSavesTheEditAndClosesThePage) {
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::SensiciveSetting, 0.015f, 0);
  SensiciveAdPage& page = OpenPage();
  page.slider->SetValue(0.25f);
  EXPECT_EQ(page.sliderTxt->text(), "7.50");
  EXPECT_EQ(Saved(), 0.015f);
  page.gameObject()->SetActive(false);  // left without OK
  page.gameObject()->SetActive(true);
  EXPECT_EQ(page.sliderTxt->text(), "15.00");
  page.slider->SetValue(0.25f);
  Tap(page.okBtn);
  EXPECT_FLOAT_EQ(Saved(), 0.0075f);
  EXPECT_FALSE(page.gameObject()->activeSelf());
}

TEST_F(SensiciveAdPageTest, TheBannerShowsWhileThePageIsOpenInTheSettings) {
  SensiciveAdPage& page = OpenPage();
  EXPECT_EQ(CountOf("showBanner"), 1);
  EXPECT_EQ(CountOf("hideBanner"), 0);
  page.gameObject()->SetActive(false);
  EXPECT_EQ(CountOf("hideBanner"), 1);
}

}  // namespace
}  // namespace quor::test

// The touch-sensitivity page: slider scale, label, preset marks, saving only on OK.
#include "screens/settings/SensiciveAdPage.h"

#include <gtest/gtest.h>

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

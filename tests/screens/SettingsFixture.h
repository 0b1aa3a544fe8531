#pragma once
// The home window with the settings page under it, the settings and debug templates registered,
// web links recorded and the screen settings fixed.
#include <memory>
#include <string>

#include "engine/device/WebLinks.h"
#include "engine/kernel/GameObject.h"
#include "screens/MainWnd.h"
#include "screens/debug/RegisterDebugComponents.h"
#include "screens/settings/RegisterSettingsComponents.h"
#include "screens/settings/ScreenSettings.h"
#include "screens/settings/SettingWnd.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/widgets/RegisterScrollWidgets.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {

class SettingsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterScrollWidgets();
    RegisterSettingsComponents();
    RegisterDebugComponents();
    auto links = std::make_unique<eng::RecordingWebLinks>();
    links_ = links.get();
    eng::WebLinks::Use(std::move(links));
    ScreenSettings settings;
    settings.policyUrl = "https://policy.test/p.html";
    settings.serviceUrl = "https://service.test/c.html";
    settings.storeHost = "https://store.test";
    ScreenSettings::Use(settings);
  }
  void TearDown() override {
    ScreenTest::TearDown();
    eng::WebLinks::Use(nullptr);
    ScreenSettings::Use(std::nullopt);
  }
  // The home window with its settings page shown in place of the song list.
  SettingWnd& OpenSettings() {
    GlobalFunc::OpenWnd<MainWnd>();
    MainWnd::Instance()->OnSettingBtnClick();
    eng::GameObject* found = MainWnd::Instance()->WndObject()->Find(MainWnd::kSettingPagePath);
    SettingWnd* page = found ? found->GetComponent<SettingWnd>() : nullptr;
    EXPECT_TRUE(page && page->gameObject()->activeInHierarchy());
    Step();  // the labels take their texts as they start
    page_ = eng::Ref<SettingWnd>(page);
    return *page;
  }
  static void Tap(const eng::Ref<eng::Button>& button) {
    ASSERT_TRUE(button);
    button->onClick.Invoke();
  }

  eng::RecordingWebLinks* links_ = nullptr;
  eng::Ref<SettingWnd> page_;
};

}  // namespace quor::test

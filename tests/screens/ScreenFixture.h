/*
 * Brings the UI root up for a test and takes it down again without leaving state to the next one.
 * SetUp lets the harness start, registers the component types and clears leftovers with Fresh; the
 * in-memory store, the language, the random seed and the recording callbacks must then be in place
 * before BootScene builds the root. The callbacks append plain strings to calls_, which tests
 * count with CountOf or clear themselves. A derived fixture runs ScreenTest::SetUp before its own
 * steps.
 */
#pragma once
// Windows on the shipped UI root, with the shipped tables and translations (English), records in
// memory, and the calls windows make into ads, analytics, sounds and the level loader recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/boot/BootScene.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ContentTableTextSource.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/GuideTipData.h"
#include "core/tables/ITableTextSource.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "tests/harness/GameHarness.h"
#include "ui/localisation/LanguageManager.h"
#include "screens/RegisterHomeComponents.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/widgets/RegisterScrollWidgets.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIItem.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"
#include "ui/window/WindowManager.h"

namespace quor::test {

class ScreenTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    RegisterUiFrameworkComponents();
    RegisterLocalisationComponents();
    RegisterScrollWidgets();
    RegisterHomeComponents();
    Fresh();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    ConfigState::isConfigFinish = true;  // the shipped texts, read straight from the content folder
    LanguageManager::UseLanguage("English");
    eng::Random::Seed(7);
    // These lambdas capture this, so TearDown must reset them: a call after the fixture is gone
    // would write to a dead calls_.
    GameSeams::showBanner = [this] { calls_.push_back("showBanner"); };
    GameSeams::hideBanner = [this] { calls_.push_back("hideBanner"); };
    GameSeams::backToHomeScene = [this] { calls_.push_back("backToHomeScene"); };
    GameSeams::playSoundFx = [this](const std::string& name) { calls_.push_back("sound " + name); };
    GameSeams::sendPageEvent = [this](const std::string& event, const std::string& page, int song,
                                      const std::string& button) {
      // Joined with single spaces, the button only when there is one: ("click", "home", 3, "ok")
      // is kept as "click home 3 ok".
      calls_.push_back(event + " " + page + " " + std::to_string(song) + (button.empty() ? "" : " " + button));
    };
    BootScene("Screens", [] {
      eng::DontDestroyOnLoad(eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, UIRoot::kTemplateName)));
    });
    // A failure here returns only from this SetUp; gtest then skips the test body but still runs
    // TearDown.
    ASSERT_NE(UIRoot::Instance(), nullptr);
  }
  void TearDown() override {
    GameHarness::TearDown();
    Fresh();
    GameSeams::showBanner = nullptr;
    GameSeams::hideBanner = nullptr;
    GameSeams::backToHomeScene = nullptr;
    GameSeams::playSoundFx = nullptr;
    GameSeams::sendPageEvent = nullptr;
    eng::Prefs::Use(nullptr);
  }
  // Nothing kept from an earlier test: records, tables, translations, windows, store.
  static void Fresh() { BootScene::ShutDown(); }
  // Matches whole strings, so a sound must be asked for as "sound " plus its name.
  int CountOf(const std::string& call) const { return static_cast<int>(std::count(calls_.begin(), calls_.end(), call)); }

  std::vector<std::string> calls_;
};

}  // namespace quor::test

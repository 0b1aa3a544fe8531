#pragma once
// A fresh process for each start-up: no store, records, tables, language, windows, kit or boot
// hooks left from an earlier test, the repository's content, a temporary data folder.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Debuger/GameLog.h"
#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/TouchMgr.h"
#include "core/boot/BootScene.h"
#include "core/boot/BootServices.h"
#include "core/boot/GameMain.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/ConfigState.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/GuideTipData.h"
#include "core/tables/ITableTextSource.h"
#include "core/tables/SongDataManager.h"
#include "engine/device/FakeHostActivity.h"
#include "engine/device/HostActivity.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Time.h"
#include "engine/store/Prefs.h"
#include "reskit/ResmgrNative.h"
#include "screens/LoadingWnd.h"
#include "screens/MainWnd.h"
#include "tests/harness/GameHarness.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIItem.h"
#include "ui/window/WindowManager.h"

namespace quor::test {

class BootTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    Fresh();
    eng::Application::SetContentPath(SourceDir() / "content");
    auto host = std::make_unique<eng::FakeHostActivity>();
    host_ = host.get();
    eng::HostActivity::Use(std::move(host));
    BootScene::Register();
    // Offline unless a test names a server: nothing listens on port 1.
    std::ofstream(persistentPath() / "quor.json") << R"({"contentServer": "http://127.0.0.1:1/{0}"})";
  }
  void TearDown() override {
    GameHarness::TearDown();
    Fresh();
    eng::HostActivity::Use(nullptr);
  }
  static void Fresh() {
    BootScene::ShutDown();
    GameLog::DebugLevel = EDebugLevel::Exception;
    BootServices::Use(BootServices::Game());
  }

  // Another process start in the same test: every object, kept ones too, and every service gone.
  void Restart() {
    eng::Engine::Reset();
    Fresh();
    BootScene::Register();
  }
  // Boots the real boot scene with these hooks.
  void Boot(BootServices services) {
    BootServices::Use(std::move(services));
    BootScene("Boot");
  }
  bool RunUntilStarted(int frames = kDefaultFrameLimit) {
    return RunUntil([] { return GameMain::Instance() && GameMain::Instance()->started(); }, frames);
  }
  static bool AtHome() {
    return MainWnd::Exist() && MainWnd::Instance()->Visible() &&
           !(LoadingWnd::Exist() && LoadingWnd::Instance()->Visible());
  }

  eng::FakeHostActivity* host_ = nullptr;
};

// Notes each call of the hooks it wraps, by name, with the frame it came in, then calls through.
class BootRecorder {
 public:
  struct Call {
    std::string name;
    int frame;
  };

  // A hook nobody fills stays empty, as the boot object skips those.
  template <class R, class... Args>
  void Wrap(std::function<R(Args...)>& hook, std::string name) {
    if (!hook) return;
    std::function<R(Args...)> inner = std::move(hook);
    hook = [this, inner, name](Args... args) -> R {
      calls_.push_back({name, static_cast<int>(eng::Time::frameCount())});
      return inner(std::forward<Args>(args)...);
    };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Call& c : calls_) names.push_back(c.name);
    return names;
  }
  // The frame of the first call of that name; -1 when none.
  int FrameOf(const std::string& name) const {
    for (const Call& c : calls_)
      if (c.name == name) return c.frame;
    return -1;
  }
  int CountOf(const std::string& name) const {
    int n = 0;
    for (const Call& c : calls_) n += c.name == name;
    return n;
  }

 private:
  std::vector<Call> calls_;
};

}  // namespace quor::test

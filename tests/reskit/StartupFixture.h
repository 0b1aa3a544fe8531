#pragma once
// The start-up as the boot object runs it: the version check, then every configuration text read
// once the check ends, with the two managers pumping the kit each frame.
#include "core/tables/ITableTextSource.h"
#include "engine/kernel/SceneManager.h"
#include "reskit/ResourceManager.h"
#include "reskit/VersionMgr.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {

// Starts the check from a component's Start, inside a frame, as the boot object does.
class StartsCheck : public eng::Component {
  ENG_COMPONENT(StartsCheck)
 public:
  std::function<void()> start;

 protected:
  void Start() override { start(); }
};

class StartupTest : public KitTest {
 protected:
  // Held answers would otherwise cost each frame the whole settle time.
  static constexpr std::chrono::milliseconds kStartupSettle{30};
  static constexpr int kStartupFrames = 250;  // 25 s of game time

  struct Run {
    double startedAt = 0;
    int finishes = 0;
    double finishedAt = -1;
    bool configLoaded = false;
  };

  void TearDown() override {
    server_.ReleaseAll();
    ITableTextSource::Use(nullptr);
    KitTest::TearDown();
  }

  // The shipped content of every start-up case, at version 5.
  void ShipVersion5() {
    ShipContent({{"Tables/GlobalData.txt", "old global"},
                 {"Tables/SkinData.txt", "skins"},
                 {"Translator/Languages.txt", "languages"},
                 {"Notes/a.txt", "notes a"}},
                5);
  }
  // The server's content at version 6: one configuration file changed.
  void ServeVersion6(const std::string& global = "new global, a little longer") {
    ServeContent({{"Tables/GlobalData.txt", global},
                  {"Tables/SkinData.txt", "skins"},
                  {"Translator/Languages.txt", "languages"},
                  {"Notes/a.txt", "notes a"}},
                 6);
  }

  void Start(Run& run,
             Vantrel::NetworkReachability reach = Vantrel::NetworkReachability::ReachableViaLocalAreaNetwork,
             bool checkUpdate = true) {
    BootScene("Startup", [] {});
    VersionMgr* check = VersionMgr::Instance();
    ResourceManager::Instance();
    check->remoteUrl = server_.Url("{0}");
    check->reachability = [reach] { return reach; };
    check->checkUpdate = checkUpdate;
    check->OnVersionFinish.AddListener([&run] {
      ++run.finishes;
      run.finishedAt = eng::Time::time();
      ResourceManager::Instance()->LoadAllConfig([&run] { run.configLoaded = true; });
    });
    eng::GameObject::Create("GameMain")->AddComponent<StartsCheck>()->start = [&run, check] {
      run.startedAt = eng::Time::time();
      check->StartVersionCheck();
    };
    Step(1);
  }
  bool RunUntilConfig(Run& run) {
    return FramesUntilSettling([&] { return run.configLoaded; }, kStartupFrames, kStartupSettle);
  }
  double FinishedAfter(const Run& run) const { return run.finishedAt - run.startedAt; }
  static std::optional<std::string> ConfigText(const std::string& path) {
    return ResourceManager::Instance()->LoadText(path);
  }
};

}  // namespace quor::test

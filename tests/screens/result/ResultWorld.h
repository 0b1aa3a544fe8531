/*
 * Replaces the static hooks of ResultSound, ResultAds and GameSeams with lambdas that append one
 * line of text per call to heard_, so a test can count what the screens asked for. A test fills
 * the song table, describes the finished run with EndRun, opens the window with OpenResult and
 * then steps frames; the records have to be set before the window opens over them. The hooks
 * capture the fixture, so TearDown clears them again.
 */
#pragma once
// The result screens over a run world: the fixture's song table and records, the UI root with the
// window templates, and the sounds, ads and button events the screens ask for recorded.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/GameSeams.h"
#include "engine/kernel/Engine.h"
#include "core/boot/BootScene.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Template.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "screens/MainWnd.h"
#include "screens/result/RegisterResultComponents.h"
#include "screens/result/ResultAds.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWnd.h"
#include "tests/harness/RunWorld.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"
#include "ui/window/GlobalFunc.h"
#include "gameplay/AudioMgr.h"

namespace quor::test {

class ResultWorld : public RunWorld {
 protected:
  // The leading :: picks the global BootScene class; the plain BootScene call further down takes a
  // scene name and a builder.
  void SetUp() override {
    ::BootScene::ShutDown();
    RunWorld::SetUp();
    // Registration comes before the scene is booted, because the scene's builder instantiates the
    // UI root from a template.
    RegisterUiFrameworkComponents();
    RegisterLocalisationComponents();
    RegisterResultComponents();
    // This hook and playSoundFx below record the same text, so a count does not tell which of the
    // two played the sound.
    ResultSound::play = [this](const std::string& name, bool) { heard_.push_back("sound " + name); };
    ResultAds::showInterstitial = [this] {
      heard_.push_back("interstitial");
      // Read at the time of the call, so a test can change the answer after SetUp.
      return interstitialShows;
    };
    ResultAds::showUnlockVideo = [this](IAdRewarded* src) {
      heard_.push_back("video");
      videoFor = src;
    };
    GameSeams::showBanner = [this] { heard_.push_back("showBanner"); };
    GameSeams::hideBanner = [this] { heard_.push_back("hideBanner"); };
    GameSeams::playSoundFx = [this](const std::string& name) { heard_.push_back("sound " + name); };
    GameSeams::sendPageEvent = [this](const std::string& event, const std::string& page, int id, const std::string& b) {
      heard_.push_back(event + " " + page + " " + std::to_string(id) + " " + b);
    };
    clockHook_ = eng::Engine::AddPhaseHook(eng::FramePhase::Input, [] { GameClock::Instance()->Update(); });
    BootScene("Screens", [] {
      eng::DontDestroyOnLoad(eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, UIRoot::kTemplateName)));
    });
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without a UI root.
    ASSERT_NE(UIRoot::Instance(), nullptr);
  }
  void TearDown() override {
    // The home window that Back opens holds a resource bar listening to the records.
    if (MainWnd::Exist()) MainWnd::Instance()->Close();
    eng::Engine::RemovePhaseHook(clockHook_);
    // The hooks are static and hold this: left in place, they would write into a destroyed fixture
    // during the next test.
    ResultSound::play = nullptr;
    ResultAds::showInterstitial = nullptr;
    ResultAds::showUnlockVideo = nullptr;
    GameSeams::showBanner = nullptr;
    GameSeams::hideBanner = nullptr;
    GameSeams::playSoundFx = nullptr;
    GameSeams::sendPageEvent = nullptr;
    RunWorld::TearDown();
    ::BootScene::ShutDown();
  }

  // The run that just ended, as the run controller leaves it.
  struct Run {
    int songId = 0;
    int score = 0, perfects = 0, greats = 0, stars = 0, goldNum = 0;
    float process = 1;
    bool firstThreeStars = false, newScore = false;
  };
  void EndRun(const Run& r) {
    GameDataMgr& data = *GameDataMgr::Instance();
    // Song() reads the fixture's table, so tests add the song first. The run gets its own SongData
    // object, which later edits of the table row do not reach.
    data.playSongData = std::make_shared<SongData>(Song(r.songId));
    data.SetScore(r.score);
    data.perfectCount = r.perfects;
    data.greatCount = r.greats;
    data.SetGameStar(r.stars);
    data.gameProcess = r.process;
    data.SetGoldNum(r.goldNum);
    data.isFirstTStar = r.firstThreeStars;
    data.newScore = r.newScore;
  }
  // Loadable songs first..last named "song<id>", listed in id order.
  void Songs(int first, int last) {
    for (int id = first; id <= last; ++id) {
      SongData& s = ReadySong(id, 30, {1000});
      // Songs(1001, 1003) gives the sort ids 1, 2 and 3.
      s.SortId = id - first + 1;
      s.Name = "song" + std::to_string(id);
    }
  }
  static ResultWnd& OpenResult() {
    GlobalFunc::OpenWnd<ResultWnd>();
    return *ResultWnd::Instance();
  }
  static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text() : "<none>"; }
  // Counts whole entries, so the prefix belongs to the text: "sound gift_coin", not "gift_coin".
  int heard(const std::string& what) const { return static_cast<int>(std::ranges::count(heard_, what)); }
  void ForgetHeard() { heard_.clear(); }

  int clockHook_ = 0;
  bool interstitialShows = false;
  // Not owned, and ForgetHeard leaves it as it is.
  IAdRewarded* videoFor = nullptr;
  std::vector<std::string> heard_;
};

}  // namespace quor::test

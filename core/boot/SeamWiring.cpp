#include "core/boot/SeamWiring.h"

#include <memory>
#include <string>

#include "core/GameSeams.h"
#include "engine/kernel/Engine.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/ColorThemes.h"
#include "gameplay/GameLogic.h"
#include "gameplay/GameScenes.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayingWnd.h"
#include "gameplay/RunHooks.h"
#include "gameplay/RunScreens.h"
#include "reskit/ResmgrNative.h"
#include "screens/LoadingWnd.h"
#include "screens/MainWnd.h"
#include "screens/shop/SkinShopComponents.h"
#include "services/AdType.h"
#include "services/AdsManager.h"
#include "services/KitAnalyticsSink.h"
#include "services/SdkMgr.h"
#include "ui/window/GlobalFunc.h"

namespace SeamWiring {
namespace {

eng::OptionalProperties EventProperties(std::string_view page, int songId, std::string_view button,
                                        std::string_view failReason) {
  return SdkMgr::Instance()->BuildProperties(page, songId, button, 0, false, false, false, failReason, 0, 0, 0, 0);
}

AdsManager* Ads() {
  return AdsManager::Instance();
}

void ConnectLoadingWindow(RunWindowHooks& w) {
  w.openLoading = [] { GlobalFunc::OpenWnd<LoadingWnd>(); };
  w.hideLoading = [] {
    if (LoadingWnd::Exist()) LoadingWnd::Instance()->Hide();
  };
  w.loadingHideWithAlpha = [] {
    if (LoadingWnd::Exist()) LoadingWnd::Instance()->HideWithAlpha();
  };
  w.loadingShowProcess = [](float percent) {
    if (LoadingWnd::Exist()) LoadingWnd::Instance()->ShowProcess(percent);
  };
  w.loadingActive = [] { return LoadingWnd::Exist() && LoadingWnd::Instance()->Visible(); };
  w.openMain = [] { GlobalFunc::OpenWnd<MainWnd>(); };
  w.hideMain = [] {
    if (MainWnd::Exist()) MainWnd::Instance()->Hide();
  };
}

void ConnectRun() {
  RunHooks& run = RunHooks::Current();
  ConnectLoadingWindow(run.windows);
  run.windows.openPlaying = [] { GlobalFunc::OpenWnd<PlayingWnd>(); };
  run.windows.closePlaying = [] {
    if (PlayingWnd::Exist()) PlayingWnd::Instance()->Close();
  };
  ConnectRunScreenHooks();
}

// The skin shops' template components for the home page (the run screens register them too, for
// the pre-game list), before the home window is made. Each shop sets the preview when it shows.
void ConnectSkinShops() { RegisterSkinShopComponents(); }

void ConnectShared() {
  GameSeams::showBanner = [] {
    if (AdsManager* ads = Ads()) ads->ShowBanner();
  };
  GameSeams::hideBanner = [] {
    if (AdsManager* ads = Ads()) ads->HideBanner();
  };
  GameSeams::backToHomeScene = [] { LevelManager::Instance()->BackToHomeScene(); };
  GameSeams::sendPageEvent = [](const std::string& event, const std::string& page, int songId,
                                const std::string& button) {
    SdkMgr::Instance()->SendShuShuEvent(event, EventProperties(page, songId, button, ""));
  };
  GameSeams::playSoundFx = [](const std::string& name) { AudioMgr::Instance()->PlaySoundFx(name); };
  GameSeams::showUnlockSongAd = [](IAdRewarded* src) {
    if (AdsManager* ads = Ads()) ads->ShowRewardAds(AdType::UnlockSong, src, true);
  };
}

// Each run scene gets its colour theme: the controller reads the scene's theme file and colours
// the effects that register with it.
void ConnectRunSceneColours() {
  GameScenes::decorateRunScene = BuildSceneColours;
}

}  // namespace

void Connect() {
  ConnectSkinShops();
  ConnectRun();
  ConnectRunSceneColours();
  ConnectShared();
  Vantrel::ResmgrNative::Instance()->sinks.analytics = std::make_shared<KitAnalyticsSink>();
}

}  // namespace SeamWiring

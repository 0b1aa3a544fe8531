#include "core/boot/SeamWiring.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Debuger/DeveloperKeys.h"
#include "core/GameSeams.h"
#include "core/tables/SkinData.h"
#include "engine/device/FileDrop.h"
#include "engine/device/DesktopHostActivity.h"
#include "engine/device/HostActivity.h"
#include "engine/kernel/Application.h"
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
#include "screens/DIYSearchWnd.h"
#include "screens/IOSDIYConfirmWnd.h"
#include "screens/LoadingWnd.h"
#include "screens/MainWnd.h"
#include "screens/MainWndList.h"
#include "screens/result/NoEnoughCoinWnd.h"
#include "screens/result/ResultWnd.h"
#include "screens/result/StarRewardItem.h"
#include "screens/debug/DebugWnd.h"
#include "screens/settings/RateWnd.h"
#include "screens/settings/ScreenSettings.h"
#include "ui/window/UIResourceBar.h"
#include "services/AdType.h"
#include "services/AdsManager.h"
#include "services/DIYMgr.h"
#include "services/MusicFolderSettings.h"
#include "services/OpenAdManager.h"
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

// After a death the run may show the revive placement's interstitial, and reports whether one
// was ready; both answer through the ad front's network.
void ConnectReviveInterstitial(RunAdsHooks& ads) {
  ads.interstitialReady = [] {
    AdsManager* front = Ads();
    return front && front->adn && front->adn->isInterstitialVideoAvailable();
  };
  ads.showReviveInterstitial = [] {
    if (AdsManager* front = Ads()) front->ShowInterstitialVideo(AdType::Revive);
  };
}

void ConnectRun() {
  RunHooks& run = RunHooks::Current();
  ConnectReviveInterstitial(run.ads);
  ConnectLoadingWindow(run.windows);
  run.windows.openPlaying = [] { GlobalFunc::OpenWnd<PlayingWnd>(); };
  run.windows.closePlaying = [] {
    if (PlayingWnd::Exist()) PlayingWnd::Instance()->Close();
  };
  ConnectRunScreenHooks();
  // An app-open ad never covers falling tiles or the gold bonus stage.
  OpenAdManager::runStageBlocksOpenAd = [] {
    const GameLogic* logic = eng::Engine::FindObjectOfType<GameLogic>();
    return logic && (logic->Stage() == GameStage::GamePlaying || logic->Stage() == GameStage::GoldDown);
  };
}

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

// The home window's rate-us check opens the rate-us window. The hidden buttons of the resource bar
// and of the home window open the debug panel after the configured taps; builds made without the
// panel (QUOR_DEBUG_PANEL off) leave both buttons doing nothing.
void ConnectSettingsAndDebugPanel() {
  MainWnd::openRateUs = [] { GlobalFunc::OpenWnd<RateWnd>(); };
  const int taps = ScreenSettings::Current().debugTapCount;
  UIResourceBar::debugTapCount = taps;
  MainWnd::debugTapThreshold = taps;
#if QUOR_DEBUG_PANEL
  // Whoever opened the hidden panel is a developer: the developer keys come alive with it.
  const auto open = [] {
    DeveloperKeys::panelFlag = true;
    GlobalFunc::OpenWnd<DebugWnd>();
  };
#else
  const std::function<void()> open;
#endif
  UIResourceBar::openDebugPanel = open;
  MainWnd::openDebug = open;
}

// Each run scene gets its colour theme: the controller reads the scene's theme file and colours
// the effects that register with it.
void ConnectRunSceneColours() {
  GameScenes::decorateRunScene = BuildSceneColours;
}

// The result window when a run ends or a revive is refused, and the not-enough-coins window for
// the song cells and the skin shop.
void ConnectResultScreens() {
  RunHooks::Current().windows.openResult = [] { GlobalFunc::OpenWnd<ResultWnd>(); };
  GameSeams::openNoEnoughCoinWnd = [](const SongData& song) { GlobalFunc::OpenWnd<NoEnoughCoinWnd>(nullptr, song); };
  GameSeams::openNoEnoughCoinWndForSkin = [](const SkinData& skin) {
    GlobalFunc::OpenWnd<NoEnoughCoinWnd>(nullptr, skin);
  };
  // The home list's star-reward row in test group "star5".
  MainWndList::makeRewardCell = [](eng::RecyclingListView& list) -> eng::ListCellView* {
    auto* bar = list.GetCellView<StarRewardItem>(eng::TemplateRef{StarRewardItem::kTemplate});
    if (bar) bar->Init();
    return bar;
  };
}

}  // namespace

void Connect() {
  ConnectRun();
  ConnectRunSceneColours();
  ConnectShared();
  ConnectResultScreens();
  ConnectSettingsAndDebugPanel();
  Vantrel::ResmgrNative::Instance()->sinks.analytics = std::make_shared<KitAnalyticsSink>();
}

void ConnectOwnSongs() {
  RegisterSearchComponents();
  const auto environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  // A stand-in activity installed by a test stays; the desktop one learns the music folder.
  if (dynamic_cast<eng::DesktopHostActivity*>(&eng::HostActivity::Current()))
    eng::HostActivity::Use(std::make_unique<eng::DesktopHostActivity>(
        MusicFolderSettings::Read(eng::Application::persistentDataPath(), environment)));
  DIYMgr::Instance();
  MainWnd::openSearch = [] { GlobalFunc::OpenWnd<DIYSearchWnd>(nullptr, static_cast<int>(SearchEnum::mainSearch)); };
  // Home's own-song tag: the import row and the favourites header are own-song rows.
  RunHooks::Current().windows.closeDIYSearch = [] {
    if (DIYSearchWnd::Exist()) DIYSearchWnd::Instance()->Close();
  };
  eng::FileDrop::SetHandler([](const std::string& path) { SongImport::onSongExportFinish(path); });
}

}  // namespace SeamWiring

/*
 * Runs the popup offered when the player's coins do not cover a song or skin. OnOpen reads the
 * item and finds the controls, and OnActive wires the buttons, starts the song's preview and sets
 * the clock that reveals the skip button. A watched video comes back through OnAdRewarded, which
 * unlocks the song and loads its level, or equips the skin. The ways out shown here go through
 * Close, which undoes what OnActive and the preview set up: listeners, banner, clock and ring
 * routine.
 */
#include "screens/result/NoEnoughCoinWnd.h"

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Culture.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RunHooks.h"
#include "screens/result/ResultAds.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWnd.h"
#include "services/AdAnalticData.h"
#include "services/AnalyticDataHelper.h"
#include "ui/window/SetShown.h"
#include "ui/window/UIHandler.h"

namespace {
constexpr const char* kOwner = "NoEnoughCoinWnd";
constexpr int kSongSituation = 1;
constexpr int kSkinSituation = 3;
constexpr int kRewardedKind = 2;
using GiftWindowParts::FindComponent;

// Ends, hiding the ring, once the song's clip plays or its download is done; until then the ring
// shows what is left to download.
eng::Routine RingLoop(eng::Ref<eng::Image> ring, std::string file) {
  // Ring and file name are taken by value, so the coroutine's own copies last from one frame to
  // the next.
  for (;;) {
    const AudioMgr& audio = *AudioMgr::Instance();
    const float progress = audio.TryGetAudioProcess(file);
    if (audio.IsPlaying(file) || progress >= 1) {
      SetShown(ring, false);
      co_return;
    }
    // The fill is the remainder: a progress of 0.25 leaves the ring at 0.75.
    if (ring) ring->SetFillAmount(1 - progress);
    co_await eng::NextFrame{};
  }
}
}  // namespace

// With 30 coins and a price of 100 the text is "<Color=#ff1800>30</Color>/100", so only the coins
// are coloured.
std::string NoEnoughCoinWnd::NeedText(int coins, int price) { return eng::Culture::Format(kNeedFormat, coins, price); }

bool NoEnoughCoinWnd::OnOpen(std::any obj) {
  eng::GameObject* root = WndObject();
  closeBtn = FindComponent<eng::Button>(kOwner, root, "Med/CloseBtn");
  adBtn = FindComponent<eng::Button>(kOwner, root, "AdBtn");
  skipBtn = FindComponent<eng::Button>(kOwner, root, "SkipBtn");
  needNum = FindComponent<eng::Text>(kOwner, root, "Med/NeedNum");
  cricle = FindComponent<eng::Image>(kOwner, root, "Med/Head/HeadImage/Cricle");
  headParts.FindIn(kOwner, root);
  // The item has to be read before obj is moved into the base call below.
  item = GiftWindowParts::Item::From(obj);
  type = item.skin ? NoEnoughCoinType::Skin : NoEnoughCoinType::Song;
  return Window::OnOpen(std::move(obj));
}

void NoEnoughCoinWnd::OnActive() {
  Window::OnActive();
  auto listen = [](const eng::Ref<eng::Button>& b, std::function<void()> f) {
    if (b) b->onClick.AddListener(std::move(f));
  };
  listen(closeBtn, [this] { OnCloseBtnClick(); });
  listen(adBtn, [this] { OnAdBtnClick(); });
  listen(skipBtn, [this] { OnSkipBtnClick(); });
  listen(headParts.playSongBtn, [this] { OnPlaySongBtnClick(); });
  listen(headParts.stopSongBtn, [this] { OnStopSongBtnClick(); });
  ResultAds::ShowBanner();
  // Zero means not registered, so a second activation adds no second listener. It is in place
  // before the preview starts further down, so a change raised by that preview is heard too.
  if (!bgmListener_)
    bgmListener_ = AudioMgr::Instance()->OnBgmChanged.AddListener([this](const std::string& name) { OnBgmChanged(name); });
  const int coins = RecordDataMgr::Instance()->Game_Coin();
  headParts.ShowItem(item);
  if (item.song) {
    if (needNum) needNum->SetText(NeedText(coins, item.song->UnlockNum));
    headParts.ShowPreviewing(false);
    SetShown(cricle, false);
    // Opening for a song acts like a press of the play button, which also turns on the previewing
    // state and the ring.
    OnPlaySongBtnClick();
  } else if (item.skin) {
    if (needNum) needNum->SetText(NeedText(coins, item.skin->ConsumptionNumber));
    SetShown(cricle, false);
  }
  SetShown(skipBtn, false);
  GameClock& clock = *GameClock::Instance();
  // A clock left from an earlier activation is dropped first. The new callback captures nothing
  // and asks Exist(), so it does not touch a window that has gone.
  if (ev) clock.RemoveClock(ev);
  ev = clock.CreateClock(kSkipAfterSeconds, 1, [] {
    if (Exist()) SetShown(Instance()->skipBtn, true);
  });
  RunHooks::Send("page_show", {{"page", kPage}});
}

void NoEnoughCoinWnd::OnPlaySongBtnClick() {
  if (!item.song) return;
  UIHandler& handler = *UIHandler::Instance();
  // The earlier ring routine is stopped before a new one starts below, so two loops do not drive
  // the same ring.
  handler.StopIE();
  AnalyticDataHelper::page = Event_DataPage::insuffcient;
  AudioMgr::Instance()->PlayTryListenBGM(*item.song, true, item.song->TryStart, item.song->TryEnd);
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("button_click", kPage, item.song->SongId, kPreviewButton);
  // The ring starts full because nothing is known to be downloaded yet; RingLoop then lowers or
  // hides it.
  if (cricle) cricle->SetFillAmount(1);
  SetShown(cricle, true);
  headParts.ShowPreviewing(true);
  handler.StartIE(RingLoop(cricle, item.song->File));
}

void NoEnoughCoinWnd::OnStopSongBtnClick() {
  AudioMgr::Instance()->StopBGMMusic();
  headParts.ShowPreviewing(false);
  SetShown(cricle, false);
}

void NoEnoughCoinWnd::OnBgmChanged(const std::string& name) {
  // Music other than this item's song is ignored. The match is by Name, while the ring loop asks
  // by File.
  if (!item.song || item.song->Name != name) return;
  headParts.ShowPreviewing(true);
  SetShown(cricle, false);
}

void NoEnoughCoinWnd::OnAdBtnClick() {
  const bool skin = type == NoEnoughCoinType::Skin;
  // A song reports situation 1 and a skin 3; the page event further down sends song id 0 for a
  // skin.
  const int situation = skin ? kSkinSituation : kSongSituation;
  AnalyticDataHelper::adData = AdAnalticData(kPage, situation, kRewardedKind, 0, "noEnoughCoin_song", "noEnoughCoinForSong");
  RunHooks::Send("ads_request", {{"page", kPage},
                                 {"event_situation", std::to_string(situation)},
                                 {"ads_type", std::to_string(kRewardedKind)}});
  // The purpose is UnlockSong for a skin too.
  ResultAds::ShowUnlockVideo(this);
  if (GameSeams::sendPageEvent)
    GameSeams::sendPageEvent("button_click", kPage, !skin && item.song ? item.song->SongId : 0, kVideoButton);
}

void NoEnoughCoinWnd::OnAdRewarded(bool rewarded) {
  // Without a reward nothing changes and the window stays open, so the player can try again or
  // leave.
  if (!rewarded) return;
  // Holds the window until this method returns, although Close() runs inside it.
  const auto keep = Instance();
  if (item.song) {
    // The id is copied so that the callback below depends on neither the window nor its item.
    const int id = item.song->SongId;
    // The unlock is recorded before the level is loaded.
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UnlockSongList, 1, id);
    ResultSound::Play(kUnlockSound);
    Close();
    // Over a result the level still loaded is unloaded and the result closed first, so that the
    // next run ends on a fresh result.
    if (ResultWnd::Exist())
      ResultWnd::LeaveForLevel([id] { LevelManager::Instance()->LoadLevel(id); });
    else
      LevelManager::Instance()->LoadLevel(id);
    return;
  }
  if (item.skin) GiftWindowParts::EquipSkin(item.skin->SkinId);
  Close();
}

void NoEnoughCoinWnd::OnCloseBtnClick() {
  Close();
  ResultSound::Play(kCloseSound);
}

void NoEnoughCoinWnd::OnSkipBtnClick() { OnCloseBtnClick(); }

void NoEnoughCoinWnd::Close() {
  // Without a window object there is nothing left to undo, so the call ends here.
  if (!WndObject()) return;
  for (const auto& b : {closeBtn, adBtn, skipBtn, headParts.playSongBtn, headParts.stopSongBtn})
    if (b) b->onClick.RemoveAllListeners();
  ResultAds::HideBanner();
  if (bgmListener_) AudioMgr::Instance()->OnBgmChanged.RemoveListener(bgmListener_);
  // The zeroed id and the null clock let a later OnActive register both afresh.
  bgmListener_ = 0;
  UIHandler::Instance()->StopIE();
  if (ev) GameClock::Instance()->RemoveClock(ev);
  ev = nullptr;
  Window::Close();
}

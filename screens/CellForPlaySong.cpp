/*
 * Drives a song cell's preview and unlock buttons and reports their clicks to analytics. While
 * enabled, the cell listens to its buttons and to the audio manager's preview events; a preview
 * click starts the ring, which Update then follows until the clip plays or is fully fetched. A
 * coin unlock finishes within the click, whereas a video unlock is completed later by
 * OnAdRewarded. Both end in ShowUnlocked and the virtual EnterGame. Most handlers rely on songData
 * and do nothing for the song when it is null.
 */
#include "screens/CellForPlaySong.h"

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "gameplay/AudioMgr.h"
#include "ui/window/SetShown.h"
#include "services/AnalyticDataHelper.h"
#include "services/SdkMgr.h"
#include "ui/window/GlobalFunc.h"

namespace {
constexpr int kUnlockSituation = 1;
constexpr int kRewardedKind = 2;
constexpr const char* kPosition = "main_song";
constexpr const char* kPositionType = "song";
}  // namespace

void CellForPlaySong::DeclareFields(eng::Fields<CellForPlaySong>& f) {
  f.Include<eng::ListCellView>();
  f.Add("playBtn", &CellForPlaySong::playBtn)
      .Add("unlockByCoinBtn", &CellForPlaySong::unlockByCoinBtn)
      .Add("unlockByAdBtn", &CellForPlaySong::unlockByAdBtn)
      .Add("doubleUnlockCoinBtn", &CellForPlaySong::doubleUnlockCoinBtn)
      .Add("unlockFlag", &CellForPlaySong::unlockFlag)
      .Add("playMuiscBtn", &CellForPlaySong::playMuiscBtn)
      .Add("stopMuiscBtn", &CellForPlaySong::stopMuiscBtn)
      .Add("waveRoot", &CellForPlaySong::waveRoot)
      .Add("songName", &CellForPlaySong::songName)
      .Add("author", &CellForPlaySong::author)
      .Add("unlockCoinPrice", &CellForPlaySong::unlockCoinPrice)
      .Add("songImage", &CellForPlaySong::songImage)
      .Add("cricle", &CellForPlaySong::cricle);
}

// The result refers either to the audio manager's own string or to the argument, so it must not
// outlive them; don't keep the reference when passing a temporary.
const std::string& CellForPlaySong::ShownMusic(const std::string& arrived) {
  const AudioMgr& audio = *AudioMgr::Instance();
  return audio.waitTryListen ? audio.tryListenSong : arrived;
}

void CellForPlaySong::Listen(const eng::Ref<eng::GameObject>& button, std::function<void()> onClick) {
  eng::Button* b = button ? button->GetComponent<eng::Button>() : nullptr;
  if (!b) return;
  // The button is stored with its listener id so that OnDisable removes just this cell's
  // listeners. A missing object or Button component is skipped quietly.
  clickListeners_.emplace_back(eng::Ref<eng::Button>(b), b->onClick.AddListener(std::move(onClick)));
}

void CellForPlaySong::OnEnable() {
  Listen(playMuiscBtn, [this] { OnPlayMusicBtnClick(); });
  Listen(stopMuiscBtn, [this] { OnStopMusicBtnClick(); });
  Listen(unlockByCoinBtn, [this] { OnUnlockSongByCoin(); });
  Listen(unlockByAdBtn, [this] { OnUnlockSongByAd(); });
  // Both coin buttons share one handler; the second is the one shown beside the video button.
  Listen(doubleUnlockCoinBtn, [this] { OnUnlockSongByCoin(); });
  AudioMgr& audio = *AudioMgr::Instance();
  tryListenChanged_ = audio.OndTryListenChanged.AddListener([this](const std::string& n) { OnTryListenChanged(n); });
  tryListenFailed_ = audio.OnTryListenFailed.AddListener([this](const std::string& n) { OnTryListenFailed(n); });
}

void CellForPlaySong::OnDisable() {
  // A button may be gone before its cell is disabled, hence the check before removing.
  for (auto& [button, id] : clickListeners_)
    if (button) button->onClick.RemoveListener(id);
  clickListeners_.clear();
  AudioMgr& audio = *AudioMgr::Instance();
  audio.OndTryListenChanged.RemoveListener(tryListenChanged_);
  audio.OnTryListenFailed.RemoveListener(tryListenFailed_);
  // This ends the ring's updates; the preview's sound is not stopped here.
  StopTasks();
}

void CellForPlaySong::Update() {
  if (ringRunning_) StepRing();
}

void CellForPlaySong::StepRing() {
  if (!songData) {
    StopTasks();
    return;
  }
  const AudioMgr& audio = *AudioMgr::Instance();
  const float progress = audio.TryGetAudioProcess(songData->File);
  // Playback also ends the ring, even if the reported progress has not reached exactly 1.
  if (audio.IsPlaying(songData->File) || progress == 1) {
    ShowRing(false);
    StopTasks();
    return;
  }
  // The ring empties as the clip arrives: progress 0.25 leaves a fill of 0.75.
  if (cricle) cricle->SetFillAmount(1 - progress);
}

void CellForPlaySong::ShowRing(bool on) {
  SetShown(cricle, on);
}

void CellForPlaySong::OnTryListenChanged(const std::string& name) {
  // The ring is left alone here, because StepRing hides it once the clip plays. A preview of
  // another song falls through and resets this cell, so its stop button doesn't stay on.
  if (songData && name == songData->Name) {
    SetShown(playMuiscBtn, false);
    SetShown(stopMuiscBtn, true);
    SetShown(waveRoot, true);
    return;
  }
  StopTasks();
  ShowPreviewing(false);
}

void CellForPlaySong::OnTryListenFailed(const std::string& name) {
  // Unlike a change of preview, another song's failure leaves this cell as it is.
  if (!songData || name != songData->Name) return;
  StopTasks();
  ShowPreviewing(false);
}

bool CellForPlaySong::Unlocked() const {
  return songData && RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UnlockSongList, songData->SongId, 0) != 0;
}

SongCellLook CellForPlaySong::ShowLockState(bool firstRun) {
  // Without a song the buttons keep their previous state and a default look is returned.
  if (!songData) return {};
  const int crowns = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SongCrownList, songData->SongId, 0);
  const SongCellLook look = SongCellLook::For(*songData, Unlocked(), firstRun, crowns);
  SetShown(playBtn, look.play);
  SetShown(unlockByCoinBtn, look.coinButton);
  SetShown(unlockFlag, look.lock);
  SetShown(unlockByAdBtn, look.videoButton);
  SetShown(doubleUnlockCoinBtn, look.coinBesideVideo);
  return look;
}

void CellForPlaySong::ShowUnlocked() {
  SetShown(unlockByCoinBtn, false);
  SetShown(unlockByAdBtn, false);
  SetShown(doubleUnlockCoinBtn, false);
  SetShown(unlockFlag, false);
  SetShown(playBtn, true);
}

void CellForPlaySong::ShowPreviewing(bool on) {
  SetShown(playMuiscBtn, !on);
  SetShown(stopMuiscBtn, on);
  SetShown(waveRoot, on);
  // Turning the preview on does not show the ring; OnPlayMusicBtnClick does that separately.
  if (!on) ShowRing(false);
}

void CellForPlaySong::OnPlayMusicBtnClick() {
  if (!songData) return;
  StopTasks();
  SendButtonClick(songData->SongId, kPreviewButton);
  AnalyticDataHelper::page = PageOfEvents();
  if (cricle) cricle->SetFillAmount(1);
  ShowRing(true);
  ShowPreviewing(true);
  // Set before playback is requested, so that a change or failure event raised during that call
  // can still clear it.
  ringRunning_ = true;
  AudioMgr::Instance()->PlayTryListenBGM(*songData, true, songData->TryStart, songData->TryEnd);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
}

void CellForPlaySong::OnStopMusicBtnClick() {
  AudioMgr::Instance()->StopBGMMusic();
  ShowPreviewing(false);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
}

void CellForPlaySong::OnUnlockSongByCoin() {
  if (songData && GlobalFunc::UnlockSong(*songData, SongDataUnlockType::Coin, nullptr, true)) {
    ShowUnlocked();
    EnterGame();
  }
  // The click is reported with song id 0 whether or not the unlock went through.
  SendButtonClick(0, kUnlockButton);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
}

void CellForPlaySong::OnUnlockSongByAd() {
  if (!songData) return;
  SendButtonClick(0, kVideoButton);
  // adData is filled first because the request event below posts it.
  AnalyticDataHelper::adData = AdAnalticData(page, kUnlockSituation, kRewardedKind, 0, kPosition, kPositionType);
  SdkMgr::Instance()->SendShuShuEvent("ads_request", AnalyticDataHelper::adData.GetPostData());
  // The cell passes itself as the reward listener, so the unlock waits for OnAdRewarded and the
  // return value is not used here.
  GlobalFunc::UnlockSong(*songData, SongDataUnlockType::Ad, this, true);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
}

void CellForPlaySong::OnAdRewarded(bool rewarded) {
  if (!songData || !rewarded) return;
  // The setter takes the value before the song id, while the getter in Unlocked takes the id
  // before the default. Storing 1 is what makes Unlocked answer true.
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UnlockSongList, 1, songData->SongId);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(GlobalFunc::kUnlockSound);
  ShowUnlocked();
  EnterGame();
}

// The base version just sets the analytics page; derived cells override it to do more.
void CellForPlaySong::EnterGame() { AnalyticDataHelper::page = PageOfEvents(); }

Event_DataPage CellForPlaySong::PageOfEvents() const {
  // Any page name other than "main" is reported as the result page.
  return page == "main" ? Event_DataPage::main : Event_DataPage::result;
}

void CellForPlaySong::SendButtonClick(int songId, const std::string& button) const {
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("button_click", page, songId, button);
}

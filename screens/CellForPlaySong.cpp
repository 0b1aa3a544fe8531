#include "screens/CellForPlaySong.h"

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "gameplay/AudioMgr.h"
#include "ui/window/GlobalFunc.h"

namespace {
void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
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
      .Add("waveRoot", &CellForPlaySong::waveRoot);
}

bool CellForPlaySong::Unlocked() const {
  return songData && RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UnlockSongList, songData->SongId, 0) != 0;
}

SongCellLook CellForPlaySong::ShowLockState(bool firstRun) {
  if (!songData) return {};
  const int crowns = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SongCrownList, songData->SongId, 0);
  const SongCellLook look = SongCellLook::For(*songData, Unlocked(), firstRun, crowns);
  Show(playBtn, look.play);
  Show(unlockByCoinBtn, look.coinButton);
  Show(unlockFlag, look.lock);
  Show(unlockByAdBtn, look.videoButton);
  Show(doubleUnlockCoinBtn, look.coinBesideVideo);
  return look;
}

void CellForPlaySong::ShowUnlocked() {
  Show(unlockByCoinBtn, false);
  Show(unlockByAdBtn, false);
  Show(doubleUnlockCoinBtn, false);
  Show(unlockFlag, false);
  Show(playBtn, true);
}

void CellForPlaySong::ShowPreviewing(bool on) {
  Show(playMuiscBtn, !on);
  Show(stopMuiscBtn, on);
  Show(waveRoot, on);
}

void CellForPlaySong::OnPlayMusicBtnClick() {
  if (!songData) return;
  SendButtonClick(songData->SongId, kPreviewButton);
  AudioMgr::Instance()->PlayTryListenBGM(*songData, true, songData->TryStart, songData->TryEnd);
  ShowPreviewing(true);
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
  SendButtonClick(0, kUnlockButton);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
}

void CellForPlaySong::OnUnlockSongByAd() {
  if (songData) GlobalFunc::UnlockSong(*songData, SongDataUnlockType::Ad, this, true);
}

void CellForPlaySong::OnAdRewarded(bool rewarded) {
  if (!songData || !rewarded) return;
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UnlockSongList, 1, songData->SongId);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(GlobalFunc::kUnlockSound);
  ShowUnlocked();
  EnterGame();
}

void CellForPlaySong::EnterGame() {}

void CellForPlaySong::SendButtonClick(int songId, const std::string& button) const {
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("button_click", page, songId, button);
}

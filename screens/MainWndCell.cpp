#include "screens/MainWndCell.h"

#include "core/GameSeams.h"
#include "gameplay/LevelManager.h"

void MainWndCell::OnPlayBtnClick() {
  if (!songData) return;
  SendButtonClick(songData->SongId, kPlayButton);
  LevelManager::Instance()->LoadLevel(songData->SongId);
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kClickSound);
}

void MainWndCell::EnterGame() {
  CellForPlaySong::EnterGame();
  OnPlayBtnClick();
}

/*
 * Fills one recommended-song row and turns taps on it into playing or unlocking the song. Init
 * stores the song and draws it; the list recycles cells, so a redraw has to undo what an earlier
 * song left behind. While enabled, the cell follows background-music changes to keep its preview
 * state current. A tap on the background of an open song, the play button and EnterGame all end in
 * OnPlayBtnClick, which leaves the result window before loading the level.
 */
#include "screens/result/ResultWndCell.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/LevelManager.h"
#include "reskit/SpriteMgr.h"
#include "screens/SongCellLook.h"
#include "screens/result/ResultPicks.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWnd.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/SetShown.h"

namespace {
// Indexed by difficulty minus one, in the same order as the children of hardGroup.
constexpr const char* kDifficultyKeys[ResultWndCell::kDifficulties] = {"easy", "hard", "expert", "crazy"};
}  // namespace

void ResultWndCell::DeclareFields(eng::Fields<ResultWndCell>& f) {
  f.Include<CellForPlaySong>();
  f.Add("bgButton", &ResultWndCell::bgButton)
      .Add("hardGroup", &ResultWndCell::hardGroup)
      .Add("nameText", &ResultWndCell::nameText)
      .Add("authorText", &ResultWndCell::authorText)
      .Add("priceText", &ResultWndCell::priceText)
      .Add("cover", &ResultWndCell::cover);
}

void ResultWndCell::Init(std::shared_ptr<const SongData> data, int row) {
  songData = std::move(data);
  index = row;
  position = kPosition;
  page = "result";
  RefreshUI(row);
}

// Does nothing until Init has supplied a song. One locked flag drives the play button, lock mark
// and unlock buttons, so play and unlock are not offered together.
void ResultWndCell::RefreshUI(int /*row*/) {
  if (!songData) return;
  const SongData& song = *songData;
  if (nameText) nameText->SetText(song.Name);
  if (authorText) authorText->SetText(song.Author);
  if (cover)
    if (auto sprite = SpriteMgr::Instance()->GetSprite("SongImage", song.Cover)) cover->SetSprite(sprite);
  const bool previewing = AudioMgr::Instance()->IsTryListenSong(song.Name);
  ShowPreviewing(previewing);
  const bool locked = ResultPicks::Locked(song, Unlocked() ? 1 : 0);
  SetShown(playBtn, !locked);
  SetShown(unlockByCoinBtn, locked && song.UnlockType == SongDataUnlockType::Coin);
  SetShown(unlockFlag, locked);
  SetShown(unlockByAdBtn, locked && song.UnlockType != SongDataUnlockType::Coin);
  SetShown(doubleUnlockCoinBtn, false);
  if (hardGroup) {
    // Hard counts from 1 while children count from 0: a song with Hard 2 shows child 1, labelled
    // "hard". The loop stops at the shorter of the key table and the children.
    for (int i = 0; i < kDifficulties && i < static_cast<int>(hardGroup->childCount()); ++i) {
      eng::GameObject* badge = hardGroup->GetChild(i);
      if (badge->activeSelf() != (song.Hard == i + 1)) badge->SetActive(song.Hard == i + 1);
      if (auto* rect = badge->GetComponent<eng::RectTransform>()) {
        // Counted without the direction mark that a shown text starts with.
        const eng::Vector2 size = rect->sizeDelta();
        // Only the width follows the translated word; the height stays as laid out.
        rect->SetSizeDelta({SongCellLook::BadgeWidth(LanguageManager::GetString(kDifficultyKeys[i])), size.y});
      }
    }
  }
  // Songs not sold for coins get an empty text, which clears the price a recycled cell may still
  // show.
  if (priceText) priceText->SetText(song.UnlockType == SongDataUnlockType::Coin ? std::to_string(song.UnlockNum) : "");
}

void ResultWndCell::OnEnable() {
  CellForPlaySong::OnEnable();
  Listen(playBtn, [this] { OnPlayBtnClick(); });
  Listen(bgButton, [this] { OnBgButtonClick(); });
  // The listener captures this, so its id is kept for OnDisable to remove it.
  bgmListener_ = AudioMgr::Instance()->OnBgmChanged.AddListener([this](const std::string& name) { OnBGMChanged(name); });
}

void ResultWndCell::OnDisable() {
  if (bgmListener_) AudioMgr::Instance()->OnBgmChanged.RemoveListener(bgmListener_);
  bgmListener_ = 0;
  CellForPlaySong::OnDisable();
}

// RefreshUI reads the preview state once; this keeps it right when the music changes afterwards.
void ResultWndCell::OnBGMChanged(const std::string& musicName) {
  if (songData) ShowPreviewing(ShownMusic(musicName) == songData->Name);
}

void ResultWndCell::OnBgButtonClick() {
  if (!songData) return;
  if (!ResultPicks::Locked(*songData, Unlocked() ? 1 : 0)) {
    OnPlayBtnClick();
    return;
  }
  if (songData->UnlockType == SongDataUnlockType::Ad)
    OnUnlockSongByAd();
  else if (songData->UnlockType == SongDataUnlockType::Coin)
    OnUnlockSongByCoin();
}

// The click is reported against the song just played, or 0 when there is none, not against the
// song being opened.
void ResultWndCell::OnPlayBtnClick() {
  if (!songData) return;
  const auto& played = GameDataMgr::Instance()->playSongData;
  SendButtonClick(played ? played->SongId : 0, kPlayButton);
  ResultSound::Play(kClickSound);
  // The id is copied out because the window holding this cell closes before the callback runs; the
  // callback must not touch the cell.
  const int id = songData->SongId;
  ResultWnd::LeaveForLevel([id] { LevelManager::Instance()->LoadLevel(id); });
}

// The record is written before OnPlayBtnClick, since that call starts leaving the window.
void ResultWndCell::EnterGame() {
  CellForPlaySong::EnterGame();
  RecordDataMgr& records = *RecordDataMgr::Instance();
  records.SetRecordDataInt(RecordKey::ResultRecommendList, records.nowRecommendIndex, 0);
  OnPlayBtnClick();
}

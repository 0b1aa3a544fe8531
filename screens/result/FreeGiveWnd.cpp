/*
 * Presents one free song or skin and starts a level when the player accepts it. OnOpen finds the
 * controls and reads the gift from the argument; OnActive connects the buttons, shows the banner
 * and previews a song. OnPlayClick settles which song to load, closes the window and only then
 * loads. Close undoes what OnActive set up, so the two must be changed together.
 */
#include "screens/result/FreeGiveWnd.h"

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/LevelManager.h"
#include "screens/result/ResultAds.h"
#include "screens/result/ResultPicks.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWnd.h"

namespace {
constexpr const char* kOwner = "FreeGiveWnd";
using GiftWindowParts::FindComponent;
}  // namespace

bool FreeGiveWnd::OnOpen(std::any obj) {
  eng::GameObject* root = WndObject();
  title = FindComponent<eng::Text>(kOwner, root, "Med/Head/Title");
  closeBtn = FindComponent<eng::Button>(kOwner, root, "Med/Head/HeadImage/CloseBtn");
  adBtn = FindComponent<eng::Button>(kOwner, root, "AdBtn");
  headParts.FindIn(kOwner, root);
  // The gift is read before obj is moved into the base call, which may leave it empty.
  gift = GiftWindowParts::Item::From(obj);
  return Window::OnOpen(std::move(obj));
}

void FreeGiveWnd::OnActive() {
  Window::OnActive();
  if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
  if (adBtn) adBtn->onClick.AddListener([this] { OnPlayClick(); });
  if (headParts.playSongBtn) headParts.playSongBtn->onClick.AddListener([this] { OnPreviewPlay(); });
  if (headParts.stopSongBtn) headParts.stopSongBtn->onClick.AddListener([this] { OnPreviewStop(); });
  ResultAds::ShowBanner();
  AudioMgr& audio = *AudioMgr::Instance();
  // A listener id of 0 means not subscribed, so a repeated activation does not subscribe twice.
  // Subscribing before the preview starts lets OnBgmChanged hear of that change too.
  if (!bgmListener_) bgmListener_ = audio.OnBgmChanged.AddListener([this](const std::string& name) { OnBgmChanged(name); });
  headParts.ShowItem(gift);
  if (gift.song) {
    audio.PlayTryListenBGM(*gift.song, true, gift.song->TryStart, gift.song->TryEnd);
    headParts.ShowPreviewing(true);
  }
}

void FreeGiveWnd::OnPreviewPlay() {
  AudioMgr::Instance()->ContinueBGMMusic();
  headParts.ShowPreviewing(true);
}

void FreeGiveWnd::OnPreviewStop() {
  AudioMgr::Instance()->StopBGMMusic();
  headParts.ShowPreviewing(false);
}

// Music can change for other reasons, so the buttons switch to "previewing" only when the new
// track carries the gift song's name.
void FreeGiveWnd::OnBgmChanged(const std::string& name) {
  if (gift.song && gift.song->Name == name) headParts.ShowPreviewing(true);
}

void FreeGiveWnd::OnPlayClick() {
  // Holds on to the window until this method returns, because Close() is called halfway through
  // it.
  const auto keep = Instance();
  int songToLoad = 0;
  if (gift.song) {
    if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("button_click", "free", gift.song->SongId, kPlayButton);
    songToLoad = gift.song->SongId;
    ResultSound::Play(kPlaySound);
  } else if (gift.skin) {
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SelectedRoleSkin, gift.skin->SkinId, 0);
    ResultSound::Play(kPlaySound);
    // A skin has no song of its own, so the next playable one is looked up, based on the song
    // played last and the unlock records. If none is found, songToLoad stays 0, which means that
    // no level is loaded.
    const auto rows = SongDataManager::Instance()->GetAllItem();
    // The answer points into the table, so the table must outlive it (no temporary copy).
    const std::vector<SongData> noRows;
    const SongData* next = ResultPicks::NextPlayableSong(rows ? *rows : noRows,
                                                         GameDataMgr::Instance()->playSongData.get(), [](int id) {
                                                           return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UnlockSongList, id, 0);
                                                         });
    songToLoad = next ? next->SongId : 0;
  } else {
    // With neither song nor skin the click does nothing and the window stays open.
    return;
  }
  Close();
  // Over a result the level still loaded goes first, and the result with it.
  if (ResultWnd::Exist())
    ResultWnd::LeaveForLevel([songToLoad] {
      // Only the song id is captured, as this window is already closed when the callback runs.
      if (songToLoad) LevelManager::Instance()->LoadLevel(songToLoad);
    });
  else if (songToLoad)
    LevelManager::Instance()->LoadLevel(songToLoad);
}

void FreeGiveWnd::Close() {
  // Without a window object there is nothing to take down, so a further call does not hide the
  // banner or stop the music again.
  if (!WndObject()) return;
  // These listeners hold a bare this, so they must be gone before the window is.
  for (const auto& b : {closeBtn, adBtn, headParts.playSongBtn, headParts.stopSongBtn})
    if (b) b->onClick.RemoveAllListeners();
  ResultAds::HideBanner();
  if (bgmListener_) AudioMgr::Instance()->OnBgmChanged.RemoveListener(bgmListener_);
  bgmListener_ = 0;
  // Only a song gift started a preview; for a skin the music playing is left alone.
  if (gift.song) {
    AudioMgr::Instance()->StopBGMMusic();
    AudioMgr::Instance()->StopTryListenBGM();
  }
  Window::Close();
}

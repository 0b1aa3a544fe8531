#pragma once
// A list cell that shows one song: draws its lock state, unlocks it by coins or by a rewarded
// video, and starts it. The home, search and result lists derive their song cells from it.
#include <memory>
#include <string>

#include "core/tables/SongData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/ListCellView.h"
#include "screens/SongCellLook.h"
#include "services/IAdRewarded.h"

class CellForPlaySong : public eng::ListCellView, public IAdRewarded {
  ENG_COMPONENT(CellForPlaySong)

 public:
  static constexpr const char* kClickSound = "sound_2001";
  static constexpr const char* kUnlockButton = "002";
  static constexpr const char* kPreviewButton = "004";

  std::shared_ptr<const SongData> songData;
  std::string page = "main";  // analytics page of this cell's events

  eng::Ref<eng::GameObject> playBtn, unlockByCoinBtn, unlockByAdBtn, doubleUnlockCoinBtn, unlockFlag;
  eng::Ref<eng::GameObject> playMuiscBtn, stopMuiscBtn, waveRoot;

  // Shows the song's lock state on the buttons; answers the look it drew.
  SongCellLook ShowLockState(bool firstRun);
  bool Unlocked() const;

  // Preview of the song's window (TryStart to TryEnd), looped.
  void OnPlayMusicBtnClick();
  void OnStopMusicBtnClick();
  void OnUnlockSongByCoin();
  void OnUnlockSongByAd();
  void OnAdRewarded(bool rewarded) override;
  // After an unlock: the song starts.
  virtual void EnterGame();

  static void DeclareFields(eng::Fields<CellForPlaySong>& f);

 protected:
  void SendButtonClick(int songId, const std::string& button) const;
  void ShowUnlocked();
  void ShowPreviewing(bool on);
};

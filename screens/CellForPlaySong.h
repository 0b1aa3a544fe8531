#pragma once
// A list cell that shows one song: draws its lock state, unlocks it by coins or by a rewarded
// video, and starts it. The home, search and result lists derive their song cells from it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/tables/SongData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListCellView.h"
#include "screens/SongCellLook.h"
#include "services/AnalyticsCatalogue.h"
#include "services/IAdRewarded.h"

class CellForPlaySong : public eng::ListCellView, public IAdRewarded {
  ENG_COMPONENT(CellForPlaySong)

 public:
  static constexpr const char* kClickSound = "sound_2001";
  static constexpr const char* kUnlockButton = "002";
  static constexpr const char* kPreviewButton = "004";
  static constexpr const char* kVideoButton = "001";

  std::shared_ptr<const SongData> songData;
  std::string page = "main";  // analytics page of this cell's events

  eng::Ref<eng::GameObject> playBtn, unlockByCoinBtn, unlockByAdBtn, doubleUnlockCoinBtn, unlockFlag;
  eng::Ref<eng::GameObject> playMuiscBtn, stopMuiscBtn, waveRoot;
  eng::Ref<eng::Text> songName, author, unlockCoinPrice;
  eng::Ref<eng::Image> songImage;
  eng::Ref<eng::Image> cricle;  // the preview's download ring, a radial fill

  // Shows the song's lock state on the buttons; answers the look it drew.
  SongCellLook ShowLockState(bool firstRun);
  bool Unlocked() const;

  // Preview of the song's window (TryStart to TryEnd), looped.
  void OnPlayMusicBtnClick();
  void OnStopMusicBtnClick();
  void OnUnlockSongByCoin();
  void OnUnlockSongByAd();
  void OnAdRewarded(bool rewarded) override;
  void OnTryListenChanged(const std::string& name);
  void OnTryListenFailed(const std::string& name);
  bool ringRunning() const { return ringRunning_; }
  // After an unlock: the song starts.
  virtual void EnterGame();

  static void DeclareFields(eng::Fields<CellForPlaySong>& f);

 protected:
  // The song the cells show as playing once `arrived` starts: music that arrives while a preview still
  // waits for its clip is about to be replaced by that preview.
  static const std::string& ShownMusic(const std::string& arrived);
  // Button listeners and the audio manager's preview events, held while the cell is enabled.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Adds a click listener to the button on that object, kept until the cell is disabled.
  void Listen(const eng::Ref<eng::GameObject>& button, std::function<void()> onClick);
  void StopTasks() { ringRunning_ = false; }
  Event_DataPage PageOfEvents() const;
  void SendButtonClick(int songId, const std::string& button) const;
  void ShowUnlocked();
  void ShowPreviewing(bool on);
  void ShowRing(bool on);

 private:
  void StepRing();

  bool ringRunning_ = false;
  std::vector<std::pair<eng::Ref<eng::Button>, eng::ListenerId>> clickListeners_;
  eng::ListenerId tryListenChanged_ = 0;
  eng::ListenerId tryListenFailed_ = 0;
};

#pragma once
// The pause view of the play screen. Showing its root pauses the run (time, stage, music and
// effects); its play button resumes the stage that was interrupted.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "gameplay/GameStage.h"

class PausePage : public eng::Component {
  ENG_COMPONENT(PausePage)
 public:
  static constexpr const char* kPlaySound = "sound_2001";
  static constexpr const char* kPlayButtonPath = "PlayBtn";
  static constexpr const char* kSettingButtonPath = "SettingBtn";
  static constexpr const char* kSettingPanelPath = "SettingPanel";
  // The pause page is up (the focus handler and the ad layer read it).
  static inline bool pausePageOn = false;

  static void DeclareFields(eng::Fields<PausePage>& /*f*/) {}

  void OnPlayClick();
  void OnContuneTime();
  GameStage onPuaseStage = GameStage::WaitPlaying;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Button* ButtonAt(const char* path) const;
  void OpenSettings();
};

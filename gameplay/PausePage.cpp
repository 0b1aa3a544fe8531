#include "gameplay/PausePage.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PlayGameWnd.h"
#include "services/AdsManager.h"

eng::Button* PausePage::ButtonAt(const char* path) const {
  eng::GameObject* found = gameObject()->Find(path);
  return found ? found->GetComponent<eng::Button>() : nullptr;
}

void PausePage::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  if (eng::Button* play = ButtonAt(kPlayButtonPath)) play->onClick.AddListener([this] { OnPlayClick(); });
  if (eng::Button* settings = ButtonAt(kSettingButtonPath)) settings->onClick.AddListener([this] { OpenSettings(); });
  pausePageOn = true;
  GameLogic& logic = *GameLogic::Instance();
  onPuaseStage = logic.Stage();
  eng::Time::SetTimeScale(0);
  logic.SetStage(GameStage::GamePause);
  AudioMgr::Instance()->StopBGMMusic();
  AudioMgr::Instance()->StopAllFx();
}

void PausePage::OpenSettings() {
  if (eng::GameObject* panel = gameObject()->Find(kSettingPanelPath)) panel->SetActive(true);
}

void PausePage::OnPlayClick() {
  AudioMgr::Instance()->PlaySoundFx(kPlaySound);
  OnContuneTime();
}

void PausePage::OnContuneTime() {
  eng::Time::SetTimeScale(1);
  GameLogic& logic = *GameLogic::Instance();
  // The interrupted stage already ran its start (a rollback, a timer): it is not raised again.
  logic.RestoreStage(onPuaseStage);
  // During the lead-in the music has not started; the lead-in clock starts it.
  if (logic.FakeTime() == logic.blankTime) AudioMgr::Instance()->ContinueBGMMusic();
  AudioMgr::Instance()->ContinueFx();
  if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->OnPauseBack();
}

void PausePage::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  if (eng::Button* play = ButtonAt(kPlayButtonPath)) play->onClick.RemoveAllListeners();
  if (eng::Button* settings = ButtonAt(kSettingButtonPath)) settings->onClick.RemoveAllListeners();
  // The next pause opens on the pause view, not on a settings panel left open.
  if (eng::GameObject* panel = gameObject()->Find(kSettingPanelPath)) panel->SetActive(false);
  pausePageOn = false;
  eng::Time::SetTimeScale(1);
  if (AutoMove::outCancelAuto && AutoMove::useAutoMove) AutoMove::useAutoMove = false;
}

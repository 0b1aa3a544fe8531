/*
 * Holds the numbers of the current run and tells listeners when they change. The setters store the
 * value first and raise the signal afterwards, so a listener that reads back sees the new state.
 * Two of them lead further: life points reaching 0 end the run through GameLogic, and a fever
 * count that reaches a multiple of the configured period switches fever on.
 */
#include "gameplay/GameDataMgr.h"

#include <algorithm>
#include <cmath>
#include "Debuger/GameLog.h"
#include "core/ConfigId.h"
#include "core/tables/GlobalDataManager.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameLogic.h"
#include "services/SdkMgr.h"

void GameDataMgr::Init() {
  Singleton::Init();
  SetHp(1);
  // Written without SetScore, so the reset does not raise OnScoreChanged.
  score = 0;
  SetCombo(0);
  SetFeverCount(0);
  hit = 0;
  miss = 0;
  newScore = false;
  // SetCombo can raise largsetCombo but not lower it, so the reset is written directly.
  largsetCombo = 0;
  SetGameStar(0);
  gameProcess = 0;
  SetFever(false);
  adHpValue = 0;
  SetDiamondCount(0);
  ItemQueue.clear();
  touchLinePos = 0;
  perfectCount = 0;
  greatCount = 0;
  SetGoldNum(static_cast<int>(GlobalDataManager::Instance()->GetConfigValue(ConfigId::GoldTileCount)));
  isFirstTStar = false;
  if (!songNoteData || songNoteData->empty()) GameLog::Error("SongNoteData Error");
}

void GameDataMgr::SetHp(int value) {
  // A repeated SetHp(0) stops here, so Death is not started again until the points have been
  // raised.
  if (value < 0 || value == hp) return;
  hp = std::max(0, value);
  OnHpChanged.Invoke(hp);
  if (hp == 0) {
    OnGameOver.Invoke();
    GameLogic::Instance()->Death();
  }
}

void GameDataMgr::SetCombo(int value) {
  combo = value;
  largsetCombo = std::max(largsetCombo, value);
  OnComboChanged.Invoke(combo);
}

void GameDataMgr::SetScore(int value) {
  score = value;
  OnScoreChanged.Invoke(value);
}

void GameDataMgr::SetGameStar(int value) {
  gameStar = std::min(3, value);
  OnGetStarChanged.Invoke(gameStar);
}

void GameDataMgr::SetGoldNum(int value) {
  goldNum = value;
  OnGoldChanged.Invoke(value);
}

void GameDataMgr::SetFever(bool value) {
  fever = value;
  OnFeverChanged.Invoke(value);
}

void GameDataMgr::SetDiamondCount(int value) {
  diamondCount = value;
  OnDiamondChanged.Invoke(value);
}

void GameDataMgr::SetFeverCount(int value) {
  feverCount = std::max(0, value);
  const float period = GlobalDataManager::Instance()->GetConfigValue(ConfigId::TouchLineHeight);
  // Count 0 is excluded because fmod gives 0 for it too. With a period of 10, a count of 10 turns
  // fever on and restarts the count at 0.
  if (feverCount > 0 && period != 0 && std::fmod(static_cast<float>(feverCount), period) == 0) {
    SetFever(true);
    feverCount = 0;
    if (playSongData && !playSongData->isDiy) {
      AudioMgr* audio = AudioMgr::Instance();
      const float percent = GameLogic::SafeProgress(audio->GetMusicPlayedTime(), audio->GetMusicLength());
      SdkMgr::Instance()->SendShuShuEvent(Event_DataType::show_fever,
                                          eng::Properties{{std::string(AnalyticDataHelper::SongId), playSongData->SongId},
                                                          {std::string(AnalyticDataHelper::SongName), playSongData->Name},
                                                          {"percent", percent}});
    }
  }
  // Listeners get the value passed in: on the call that starts fever they receive 10 while
  // FeverCount() already returns 0.
  OnFeverCountChanged.Invoke(value);
}

void GameDataMgr::SetChangeData(std::shared_ptr<const ChangeData> row) {
  if (!row) {
    GameLog::Error("GameDataMgr: no theme row");
    return;
  }
  changeData = std::move(row);
  OnChangeDataChanged.Invoke(changeData->Id);
}

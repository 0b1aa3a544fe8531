/*
 * Moves a run through its stages. GameStart resets the state, OnGamePlay fixes the lead-in length,
 * and FixedUpdate advances the lead-in clock until it starts the music. From there the run ends by
 * one of two paths: Death offers a revive that RefuseRevive can turn down, or OnGameEnding stores
 * the results and starts a routine that leads to the result or the next endless level. Both paths
 * set gameProcess before StoreData, which computes the coins from it. The stage acts as the guard
 * against ending a run twice.
 */
#include "gameplay/GameLogic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "Debuger/DeveloperKeys.h"
#include "Debuger/GameLog.h"
#include "core/ConfigId.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/TouchMgr.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/ItemData.h"
#include "core/tables/RewardData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/Time.h"
#include "engine/render/Camera.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RunHooks.h"
#include "services/SdkMgr.h"
#include "ui/window/UIRoot.h"

namespace {
constexpr float kSpeedStepEasy = 0.5f;  // endless speed step below difficulty 3
constexpr float kSpeedStepHard = 0.25f;
constexpr int kHardFromDifficulty = 3;
constexpr float kEdgeReachFrames = 6;  // the edge lanes reach this many frames of travel at 60 fps
constexpr float kFramesPerSecond = 60;
constexpr int kFullStars = 3;
constexpr int kMaxCrownsPerSong = 3;
constexpr int kFallbackRewardCoins = 150;
constexpr int kTailStep = 10;
constexpr int kTailSteps = 399;
constexpr int kRewardCoins = 1, kRewardSong = 2, kRewardSkin = 3;
constexpr int kPacedAfterFirstToday = 2, kPacedFirstToday = 3;
constexpr const char* kReviveWillGroup = "revivewill";
constexpr const char* kStar5Group = "star5";
constexpr const char* kLeadInEffect = "sound_1101";
constexpr const char* kRevivePage = "revive";
constexpr std::int32_t kReviveSituation = 7, kInterstitialKind = 1;

// What the run's analytics events read: progress, music length and stars of this run.
class RunFacts final : public RunAnalyticsFacts {
 public:
  // Read from the managers at each call, so an event carries the values of the moment it asks for
  // them.
  float Progress() const override { return GameDataMgr::Instance()->gameProcess; }
  float MusicLength() const override { return AudioMgr::Instance()->GetMusicLength(); }
  int Stars() const override { return GameDataMgr::Instance()->GameStar(); }
};

GameDataMgr& Data() { return *GameDataMgr::Instance(); }
RecordDataMgr& Records() { return *RecordDataMgr::Instance(); }
float Config(int id) { return GlobalDataManager::Instance()->GetConfigValue(id); }
// Records are keyed by this id, and 0 stands for no loaded song.
int SongId() { return Data().playSongData ? Data().playSongData->SongId : 0; }

// Unlock rules that mean "already available": Free and any number the table may hold besides
// the three priced rules.
bool IsPricedSong(SongDataUnlockType rule) {
  return rule == SongDataUnlockType::Coin || rule == SongDataUnlockType::Ad || rule == SongDataUnlockType::CoinAndAd;
}
}  // namespace

float GameLogic::SafeProgress(double position, float length) {
  // Written as !(length > 0) so that a NaN length is refused as well. A position of 30 in a length
  // of 120 gives 0.25, and 130 is clamped to 1.
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(position)) return 0;
  return std::clamp(static_cast<float>(position / length), 0.0f, 1.0f);
}

void GameLogic::SetStage(GameStage value) {
  stage = value;
  OnStageChange.Invoke(value);
}

void GameLogic::SetGameMode(GameMode value) {
  gameMode = value;
  OnGameModeChanged.Invoke(value);
}

void GameLogic::SetEndlessNowLevel(int value) {
  endlessNowLevel = value;
  OnEndlessLevelUp.Invoke(value);
}

void GameLogic::SetFakeTime(float value) {
  // The music is started below on the step that reaches blankTime. This exit keeps later steps
  // from starting it again.
  if (fakeTime == blankTime) return;
  // The exact comparison below works because min stores blankTime itself: with a lead-in of 2 s, a
  // step from 1.99 to 2.01 leaves exactly 2.
  fakeTime = std::min(value, blankTime);
  if (fakeTime == blankTime && Data().playSongData) AudioMgr::Instance()->PlayMainMusic(*Data().playSongData, false, 0, 0);
}

float GameLogic::CanvasHeight() const {
  const UIRoot* root = UIRoot::Instance();
  return root ? root->GetMainCanvasV2Y() : kReferenceCanvasHeight;
}

float GameLogic::TapTileLength() const {
  const ItemData* tap = ItemDataManager::Instance()->GetItem(kTapItemId);
  return tap ? tap->DefaultLength : 0;
}

bool GameLogic::IsImportedSong() const { return LevelManager::Instance()->isDIY; }

float GameLogic::MoveSpeed() const {
  if (!Data().playSongData) return 0;
  const SongData& song = *Data().playSongData;
  // The song's speed is in canvas heights per second, so tiles cross screens of different height
  // in the same time.
  const float base = song.speed * CanvasHeight();
  if (gameMode != GameMode::endless) return base;
  const float step = song.Hard < kHardFromDifficulty ? kSpeedStepEasy : kSpeedStepHard;
  // Level 0 is already faster than normal mode. Below difficulty 3 the factor is 1.5 at level 0
  // and 2.5 at level 2; from difficulty 3 on it is 1.25 and 1.75.
  return (step * static_cast<float>(endlessNowLevel + 1) + 1) * base;
}

float GameLogic::CreatTimeOffset() const {
  const float speed = MoveSpeed();
  // The speed check also covers a run without a song, where MoveSpeed is 0 and the division below
  // would fail.
  if (IsImportedSong() || speed <= 0) return 0;
  // Distance from the touch line to the canvas top plus the extra lead in tap tile lengths,
  // divided by speed. With a height of 1920, a line at 400, a lead of 1, a tile of 300 and a speed
  // of 910, it is 1820 / 910 = 2 s.
  return (CanvasHeight() - lineBasePos + Config(ConfigId::SpawnLead) * TapTileLength()) / speed;
}

float GameLogic::OffsetForDelayEdge() const {
  // Kept in its frame-rate form, which equals MoveSpeed x 0.1 for any target rate.
  float frames = static_cast<float>(eng::Application::targetFrameRate());
  // A target rate of 0 would divide by zero below. The replacement does not alter the result,
  // since the rate cancels out: a speed of 1200 gives 120 at 30 and at 60 frames.
  if (frames == 0) frames = kFramesPerSecond;
  return (MoveSpeed() / frames) * kEdgeReachFrames / (kFramesPerSecond / frames);
}

void GameLogic::FixedUpdate() {
  // Outside GamePlaying the clock stands still, so the lead-in does not run on during the revive
  // offer or the ending.
  if (stage != GameStage::GamePlaying) return;
  SetFakeTime(fakeTime + eng::Time::deltaTime());
  if (DeveloperKeys::Live() && eng::Input::GetKeyDown(eng::KeyCode::B)) {
    Data().SetGameStar(kFullStars);
    OnGameEnding(true);
  }
}

// Resets the run before the windows open, so they find fresh values. The stage and mode are
// assigned directly and raise no signal here, whereas SetEndlessNowLevel and Data().Init do.
void GameLogic::GameStart() {
  isInResultDestination = false;
  createNoteIndex = 0;
  stage = GameStage::WaitPlaying;
  SetEndlessNowLevel(0);
  // The mode is remembered per song, so playSongData must be set before this call; a song with no
  // record gets mode 0.
  gameMode = static_cast<GameMode>(Records().GetRecordDataInt(RecordKey::SongListMode, SongId(), 0));
  Data().Init();
  SdkMgr::Instance()->UseRunFacts(std::make_shared<RunFacts>());
  AudioMgr::Instance()->ClearBGMMusic();
  const RunWindowHooks& windows = RunHooks::Current().windows;
  RunHooks::Call(windows.openPlaying);
  RunHooks::Call(windows.openPlayGame);
  RunHooks::Call(windows.loadingHideWithAlpha);
  if (!RunHooks::Ask(autoPlayOn)) TouchMgr::Instance()->EnableTouch();
  // Bypasses SetFakeTime, which ignores writes while the clock still stands at the previous run's
  // blankTime.
  fakeTime = 0;
  reviveTime = Config(ConfigId::ReviveCountdown);
}

void GameLogic::OnGamePlay() {
  SetStage(GameStage::GamePlaying);
  const int level = endlessNowLevel;
  // CreatTimeOffset depends on this field through MoveSpeed. It is changed directly, so
  // OnEndlessLevelUp is not raised for the temporary value. Level 0 is the slowest and needs the
  // longest lead, so the result also covers the faster levels.
  endlessNowLevel = 0;  // the lead-in is fixed with the speed of level 0, for every level
  // A tile for a note at time 0 has to be spawned a full CreatTimeOffset earlier, so the lead-in
  // may not be shorter than that. With a minimum of 1 s and an offset of 2 s it is 2 s.
  blankTime = IsImportedSong() ? 0 : std::max(Config(ConfigId::ShortestLeadIn), CreatTimeOffset());
  endlessNowLevel = level;
  AudioMgr::Instance()->PreloadAudioFx(kLeadInEffect);
}

// Reached from GameDataMgr::SetHp when the points fall to 0. Nothing is stored yet, because the
// run may still be revived.
void GameLogic::Death() {
  SetStage(GameStage::GameRevive);
  AudioMgr* audio = AudioMgr::Instance();
  const double position = audio->GetMusicPlayedTime();
  // A position of 0 means the music has not begun, so the lead-in clock is used in its place.
  Data().gameProcess = SafeProgress(position == 0 ? fakeTime : position, audio->GetMusicLength());
  Data().SetFeverCount(0);
  ShowRevive();
  const bool ready = RunHooks::Ask(RunHooks::Current().ads.interstitialReady);
  SdkMgr::Instance()->SendShuShuEvent(Event_DataType::adi_isready,
                                      eng::Properties{{"value", std::string(ready ? "1" : "0")}});
}

void GameLogic::ShowRevive() {
  RunHooks::Call(showReviveOnFrontTile);
  RunHooks::Call(RunHooks::Current().windows.openRevive);
  RecordDataMgr& records = Records();
  // The day record turns to 1 once an interstitial has been requested here. The counter must then
  // reach 2, while the first one of a day needs 3.
  const int needed =
      records.GetRecordDataForDayInt(RecordKey::FirstShowReviveADI, 0) == 1 ? kPacedAfterFirstToday : kPacedFirstToday;
  // The revive window is already open at this point; these conditions hold back the interstitial
  // alone.
  if (records.showAdiRevive < needed || records.GameChannel() == kReviveWillGroup ||
      !RunHooks::Ask(RunHooks::Current().ads.interstitialReady))
    return;
  RunHooks::Call(RunHooks::Current().ads.showReviveInterstitial);
  SdkMgr::Instance()->SendShuShuEvent(Event_DataType::ads_request,
                                      eng::Properties{{std::string(AnalyticDataHelper::Page), std::string(kRevivePage)},
                                                      {std::string(AnalyticDataHelper::EventSituation), kReviveSituation},
                                                      {std::string(AnalyticDataHelper::AdsType), kInterstitialKind},
                                                      {std::string(AnalyticDataHelper::ItemId), std::int32_t{0}}});
  records.ADIRevive = true;
  // Restarts the pacing: from -1 the counter has to rise by 3 to reach the 2 needed later the same
  // day.
  records.showAdiRevive = -1;
  records.SetRecordDataForDayInt(RecordKey::FirstShowReviveADI, 1);
}

// Ends the run for good after a death. Progress is measured before StoreData because the coin
// payment uses it, and the result window opens last, when records and coins are up to date.
void GameLogic::RefuseRevive() {
  // The countdown and the rollback may both give up on the same death: the run ends once.
  if (stage == GameStage::GameResult) {
    GameLog::Warn("GameLogic: the run has already ended; refusal ignored");
    return;
  }
  const RunWindowHooks& windows = RunHooks::Current().windows;
  RunHooks::Call(windows.closePlayGame);
  RunHooks::Call(windows.closePlaying);
  if (RunHooks::Ask(windows.reviveExists)) RunHooks::Call(windows.closeRevive);
  AudioMgr* audio = AudioMgr::Instance();
  audio->StopFxMuisc();
  Data().gameProcess = SafeProgress(audio->GetMusicPlayedTime(), audio->GetMusicLength());
  StoreData();
  SetStage(GameStage::GameResult);
  if (eng::Camera* camera = eng::Camera::main()) camera->SetEnabled(false);
  if (gameMode == GameMode::endless) {
    // Level 3 with half the song played pays 3 * 50 + 25 = 175 coins. StoreData pays song coins in
    // normal mode only, so the two payments do not add up.
    const int coins = endlessNowLevel * kEndlessRefuseCoinsPerLevel +
                      static_cast<int>(Data().gameProcess * static_cast<float>(kEndlessRefuseCoinsForSong));
    Records().SetGame_Coin(Records().Game_Coin() + coins);
  }
  RunHooks::Call(windows.openResult);
}

void GameLogic::OnGameEnding(bool isWin) {
  // One end per run: the last tile and the debug key may both report it.
  if (stage != GameStage::GamePlaying) return;
  TouchMgr::Instance()->DisableTouch();
  // Leaving GamePlaying makes a second report return at the check above and stops the lead-in
  // clock.
  SetStage(GameStage::GameEnding);
  OnGameFinish.Invoke(isWin);
  // A finished song counts as fully played whatever the audio position says, so StoreData pays the
  // whole song reward.
  Data().gameProcess = 1;
  AudioMgr::Instance()->StopBGMMusic();
  StoreData();
  endTask_ = StartRoutine(OnGameFinishToResult());
}

// Runs after the results are stored. Normal play goes on after one wait, endless play after two,
// and endless play then loops back into GamePlaying instead of opening the result.
eng::Routine GameLogic::OnGameFinishToResult() {
  co_await eng::WaitSeconds{kEndOfSongWait};
  if (gameMode != GameMode::endless) {
    // StoreData sets this flag when the song reaches three stars for the first time. The routine
    // then ends in GoldDown without opening the result window.
    if (Data().isFirstTStar) {
      SetStage(GameStage::GoldDown);
    } else {
      FinishToResult();
    }
    co_return;
  }
  co_await eng::WaitSeconds{kEndOfSongWait};
  // At the cap the level stays at 5 and the song repeats at that speed.
  if (endlessNowLevel < kMaxEndlessLevel) SetEndlessNowLevel(endlessNowLevel + 1);
  // Set directly because SetFakeTime is inert at blankTime. Clock, note index and music are reset
  // before the stage changes, so its listeners see the new level's start; the lead-in then runs
  // again and restarts the music.
  fakeTime = 0;
  createNoteIndex = 0;
  AudioMgr::Instance()->ResetBGMMusic();
  SetStage(GameStage::GamePlaying);
}

void GameLogic::FinishToResult() {
  const RunWindowHooks& windows = RunHooks::Current().windows;
  RunHooks::Call(windows.closePlaying);
  RunHooks::Call(windows.closePlayGame);
  SetStage(GameStage::GameResult);
  RunHooks::Call(windows.openResult);
}

// Writes a record only when the run beats it, and raises the totals by the difference, so
// replaying a song does not count its stars or crowns twice.
void GameLogic::StoreData() {
  GameDataMgr& data = Data();
  RecordDataMgr& records = Records();
  const int song = SongId();
  const int stars = data.GameStar();
  // The comparison is strict: equalling the best score does not set newScore.
  if (records.GetRecordDataInt(RecordKey::SongBestScore, song, 0) < data.Score()) {
    data.newScore = true;
    records.SetRecordDataInt(RecordKey::SongBestScore, data.Score(), song);
  }
  const int oldStars = records.GetRecordDataInt(RecordKey::SongStarList, song, 0);
  if (oldStars < stars) {
    // Going from 1 star to 3 adds 2 to the total. The total must be written before CheckGetReward,
    // which reads it.
    records.SetGame_Star(records.Game_Star() + stars - oldStars);
    records.SetRecordDataInt(RecordKey::SongStarList, stars, song);
    if (records.GameChannel() == kStar5Group) CheckGetReward();
    if (stars == kFullStars) data.isFirstTStar = true;
  }
  if (gameMode == GameMode::endless) {
    const int oldCrowns = records.GetRecordDataInt(RecordKey::SongCrownList, song, 0);
    if (oldCrowns < endlessNowLevel) {
      // Levels go to 5 but crowns stop at 3. With 1 crown stored, level 5 adds 2; with 3 stored it
      // passes the check above and adds 0.
      const int crowns = std::min(endlessNowLevel, kMaxCrownsPerSong);
      records.SetGame_Crown(records.Game_Crown() + crowns - oldCrowns);
      records.SetRecordDataInt(RecordKey::SongCrownList, crowns, song);
    }
  }
  if (stars > 0)
    records.SetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount,
                                   records.GetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, 0) + 1);
  if (gameMode == GameMode::normal && data.playSongData) {
    const float earned = data.gameProcess * static_cast<float>(data.playSongData->Reward);
    // The fraction is dropped: half of a reward of 25 pays 12 coins.
    records.SetGame_Coin(records.Game_Coin() + static_cast<int>(earned));
  }
  SdkMgr::Instance()->SendShuShuEvent(Event_DataType::game_finish, "", song, "", 0, true, true, true);
}

// Pays one reward and notes it in GetRewardDict under its type. Coins add up there, while for
// songs and skins try_emplace keeps the first id if several are won in one check.
void GameLogic::PayStarReward(int rewardType, int rewardSum) {
  RecordDataMgr& records = Records();
  auto& dict = records.GetRewardDict;
  auto payCoins = [&](int coins) {
    records.SetGame_Coin(records.Game_Coin() + coins);
    dict[kRewardCoins] += coins;
  };
  if (rewardType == kRewardCoins) {
    payCoins(rewardSum);
  } else if (rewardType == kRewardSong) {
    const SongData* song = SongDataManager::Instance()->GetItem(rewardSum);
    // A song that is already unlocked or has no price would be worth nothing as a reward, so coins
    // are paid instead, as for an id missing from the table.
    if (song && records.GetRecordDataInt(RecordKey::UnlockSongList, song->SongId, 0) != 1 &&
        IsPricedSong(song->UnlockType)) {
      records.SetRecordDataInt(RecordKey::UnlockSongList, 1, song->SongId);
      dict.try_emplace(kRewardSong, song->SongId);
    } else {
      payCoins(kFallbackRewardCoins);
    }
  } else if (rewardType == kRewardSkin) {
    // Collects the skins that are neither unlocked nor of ConsumptionType 0, so the random pick
    // cannot hit one the player already has.
    std::vector<int> locked;
    if (const auto skins = SkinDataManager::Instance()->GetAllItem())
      for (const SkinData& skin : *skins)
        if (records.GetRecordDataInt(RecordKey::UnlockRoleSkinList, skin.SkinId, 0) == 0 && skin.ConsumptionType != 0)
          locked.push_back(skin.SkinId);
    if (locked.empty()) {
      payCoins(kFallbackRewardCoins);
    } else {
      const int skinId = locked[eng::Random::Range(0, static_cast<int>(locked.size()))];
      records.SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, skinId);
      dict.try_emplace(kRewardSkin, skinId);
    }
  }
}

void GameLogic::CheckGetReward() {
  RecordDataMgr& records = Records();
  // Cleared first, so the dictionary ends up with the payments of this call alone.
  records.GetRewardDict.clear();
  const auto rows = RewardDataManager::Instance()->GetAllItem();
  if (!rows || rows->empty()) return;
  const int stars = records.Game_Star();
  for (const RewardData& row : *rows) {
    // Each star threshold has its own paid mark, so a threshold is paid once, and one call can pay
    // several rows if the total has passed them.
    if (stars < row.StarNum || records.GetRecordDataInt(RecordKey::GetRewardStarNum, row.StarNum, 0) != 0) continue;
    PayStarReward(row.RewardType, row.RewardSum);
    records.SetRecordDataInt(RecordKey::GetRewardStarNum, 1, row.StarNum);
    SdkMgr::Instance()->SendShuShuEvent(Event_DataType::get_starreward,
                                        eng::Properties{{"starnum", std::to_string(row.StarNum)}});
  }
  // The tail beyond the table is tried only when no row has paid anything in this call.
  if (!records.GetRewardDict.empty()) return;
  // Taken from the last row, not searched for as the maximum, so the table has to be sorted by
  // StarNum.
  const int last = rows->back().StarNum;
  for (int k = 1; k <= kTailSteps; ++k) {
    // After a last row of 100 the targets are 110, 120 and so on up to 4090.
    const int target = last + kTailStep * k;
    if (stars < target || records.GetRecordDataInt(RecordKey::GetRewardStarNum, target, 0) != 0) continue;
    records.SetGame_Coin(records.Game_Coin() + kFallbackRewardCoins);
    records.GetRewardDict[kRewardCoins] = kFallbackRewardCoins;
    records.SetRecordDataInt(RecordKey::GetRewardStarNum, 1, target);
    // One tail target per call: with 125 stars and both 110 and 120 unpaid, this call pays 110 and
    // the next one can pay 120.
    return;
  }
}

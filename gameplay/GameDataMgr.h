#pragma once
// The state of the one run being played: its rows, note list, tile rows, life points, combo,
// score, stars, counts and gold, with change events. Kept for the process; the run controller
// resets it at each run start (Init), and the result and revive windows read it after the run.
#include <deque>
#include <memory>
#include <vector>
#include "core/PerformanceLevel.h"
#include "core/Singleton.h"
#include "core/tables/ChangeData.h"
#include "core/tables/NoteData.h"
#include "core/tables/SceneData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongData.h"
#include "core/tables/TableParser.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"

class PathItem;  // a tile of the playing field

class GameDataMgr : public Singleton<GameDataMgr> {
 public:
  // One row of tiles, made in one frame by the playing field. Handles, because the tiles belong
  // to the object pool and may be destroyed while the row is still queued.
  using ItemRow = std::vector<eng::Ref<PathItem>>;

  eng::Signal<> OnGameOver;
  eng::Signal<int> OnHpChanged;
  eng::Signal<int> OnComboChanged;
  eng::Signal<int> OnScoreChanged;
  eng::Signal<bool> OnFeverChanged;
  eng::Signal<int> OnGetStarChanged;
  eng::Signal<int> OnFeverCountChanged;
  eng::Signal<int> OnDiamondChanged;
  eng::Signal<int> OnGoldChanged;
  eng::Signal<int> OnChangeDataChanged;  // the new theme row's Id

  // The run reset: counters, events as listed, the row queue emptied. Rows and notes stay.
  void Init() override;

  int Hp() const { return hp; }
  // Negative or unchanged values are ignored; 0 raises OnGameOver and starts the death of the run.
  void SetHp(int value);
  int Combo() const { return combo; }
  void SetCombo(int value);  // also raises largsetCombo; the event fires for an unchanged value too
  int Score() const { return score; }
  void SetScore(int value);
  int GameStar() const { return gameStar; }
  void SetGameStar(int value);  // at most 3, no lower bound
  int GoldNum() const { return goldNum; }
  void SetGoldNum(int value);
  bool Fever() const { return fever; }
  void SetFever(bool value);
  int DiamondCount() const { return diamondCount; }
  void SetDiamondCount(int value);
  int FeverCount() const { return feverCount; }
  void SetFeverCount(int value);
  const std::shared_ptr<const ChangeData>& GetChangeData() const { return changeData; }
  // A null row is ignored with a log line (the event carries the row's Id).
  void SetChangeData(std::shared_ptr<const ChangeData> row);

  // ---- rows of the run (set by the level loader; Init leaves them) ----
  std::shared_ptr<SongData> playSongData;  // a copy: the audio manager writes its star times
  std::shared_ptr<SongData> tryListenSongData;
  std::shared_ptr<const SceneData> sceneData;
  std::shared_ptr<const SkinData> skinData;
  TableRows<NoteData> songNoteData;  // file order; the playing field marks the last isEndNote

  // ---- counters without rules ----
  int hit = 0;
  int miss = 0;
  bool jump = false;
  int attackIndex = 0;
  bool newScore = false;
  int largsetCombo = 0;
  int perfectCount = 0;
  int greatCount = 0;
  float gameProcess = 0;  // part of the song played, 0..1
  PerformanceLevel pLevel = PerformanceLevel::High;
  int adHpValue = 0;
  std::deque<ItemRow> ItemQueue;  // front row first; only the front row can be hit
  float touchLinePos = 0;         // canvas units, set by the playing field
  int loadingSongId = 0;
  bool isFirstTStar = false;

 private:
  friend class Singleton<GameDataMgr>;
  GameDataMgr() = default;

  int hp = 1;
  int combo = 0;
  int score = 0;
  int diamondCount = 0;
  bool fever = false;
  int gameStar = 0;
  int feverCount = 0;
  int goldNum = 0;
  std::shared_ptr<const ChangeData> changeData;
};

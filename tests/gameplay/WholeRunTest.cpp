// A whole run of a shipped song, headless: the level loader fetches the shipped audio and chart
// through the resource kit, the run controller runs the lead-in, the music and the end of the
// song, and a stand-in field plays every note at its time as auto-play would.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "reskit/ResourceManager.h"
#include "reskit/VersionMgr.h"
#include "tests/harness/RunWorld.h"

namespace {
using quor::test::RunWorld;

constexpr int kShippedSong = 11003;
constexpr int kAutoPlayTapScore = 2;

// Plays the chart by song time (lead-in clock + music position), scores like auto-play, earns the
// stars at the song's star times as the play screen does, and ends the song after its last note.
class StandInField : public eng::Component {
  ENG_COMPONENT(StandInField)

 public:
  struct Hit {
    double songTime;  // when the note was played
    double noteTime;  // when it was due
  };
  std::vector<Hit> hits;

 protected:
  void Update() override {
    GameLogic& logic = *GameLogic::Instance();
    GameDataMgr& data = *GameDataMgr::Instance();
    if (logic.Stage() == GameStage::GoldDown) {
      logic.SetStage(GameStage::GameResult);  // no gold tiles in the stand-in
      return;
    }
    if (logic.Stage() != GameStage::GamePlaying) return;
    const double music = AudioMgr::Instance()->GetMusicPlayedTime();
    const double t = music + logic.FakeTime();
    const auto& notes = *data.songNoteData;
    while (logic.createNoteIndex >= 0 && logic.createNoteIndex < static_cast<int>(notes.size())) {
      const double due = notes[logic.createNoteIndex].StartTime * 0.001 + logic.blankTime;
      if (t < due) break;
      hits.push_back({t, due});
      data.SetScore(data.Score() + kAutoPlayTapScore);
      data.SetCombo(data.Combo() + 1);
      ++data.perfectCount;
      logic.ItemClickResult.Invoke(1);
      if (++logic.createNoteIndex == static_cast<int>(notes.size())) logic.createNoteIndex = -1;
    }
    const auto& stars = data.playSongData->StarProgess;
    for (size_t i = 0; i < stars.size(); ++i)
      if (music >= stars[i] * 0.001 && data.GameStar() < static_cast<int>(i) + 1) data.SetGameStar(static_cast<int>(i) + 1);
    if (logic.createNoteIndex == -1 && t > hits.back().noteTime + 1) logic.OnGameEnding(true);
  }
};

// Starts the version check from a component's Start, inside a frame, as the boot object does.
class StartsCheck : public eng::Component {
  ENG_COMPONENT(StartsCheck)

 public:
  bool configLoaded = false;

 protected:
  void Start() override {
    VersionMgr* check = VersionMgr::Instance();
    check->reachability = [] { return Vantrel::NetworkReachability::NotReachable; };
    check->OnVersionFinish.AddListener(
        [this] { ResourceManager::Instance()->LoadAllConfig([this] { configLoaded = true; }); });
    check->StartVersionCheck();
  }
};

class WholeRunTest : public RunWorld {};

TEST_F(WholeRunTest, ShippedSongPlaysFromLoadToTheStoredResult) {
  UseShippedTables();
  UseShippedLoaders();
  SetDelta(1.0f / 30);
  // The start-up offline: the shipped version lists, then the configuration texts.
  ResourceManager::Instance();  // pumps the kit each frame
  auto* startup = eng::GameObject::Create("Startup")->AddComponent<StartsCheck>();
  ASSERT_TRUE(RunUntil([startup] { return startup->configLoaded; }, 600)) << "the start-up never finished";
  eng::GameObject* fieldObject = eng::GameObject::Create("StandInField");
  eng::DontDestroyOnLoad(fieldObject);
  auto* field = fieldObject->AddComponent<StandInField>();
  RecordDataMgr& records = *RecordDataMgr::Instance();
  records.SetGame_Coin(0);
  std::vector<GameStage> stages;
  GameLogic::Instance()->OnStageChange.AddListener([&](GameStage s) { stages.push_back(s); });

  LevelManager::Instance()->LoadLevel(kShippedSong);
  ASSERT_TRUE(RunUntil([this] { return called("PlayingWnd.Open"); }, 300)) << "the level never started";
  const GameDataMgr& data = *GameDataMgr::Instance();
  const SongData& row = *SongDataManager::Instance()->GetItem(kShippedSong);
  ASSERT_TRUE(data.songNoteData);
  const size_t notes = data.songNoteData->size();
  ASSERT_GT(notes, 100u);
  const float length = AudioMgr::Instance()->GetMusicLength();
  ASSERT_GT(length, 60);
  EXPECT_EQ(data.playSongData->StarProgess[2], static_cast<int>(length * 990));

  GameLogic::Instance()->OnGamePlay();  // the start button
  ASSERT_TRUE(RunUntil([] { return GameLogic::Instance()->Stage() == GameStage::GameResult; },
                       static_cast<int>((length + 20) * 30)))
      << "the run never ended";

  // Every note was played within a frame of its time: the music and the chart never drift apart.
  ASSERT_EQ(field->hits.size(), notes);
  for (const auto& hit : field->hits) EXPECT_NEAR(hit.songTime, hit.noteTime, 1.0 / 30 + 1e-3);
  EXPECT_EQ(stages, (std::vector<GameStage>{GameStage::GamePlaying, GameStage::GameEnding, GameStage::GoldDown,
                                            GameStage::GameResult}));
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::SongBestScore, kShippedSong, 0), static_cast<int>(notes) * 2);
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::SongStarList, kShippedSong, 0), 3);
  EXPECT_EQ(records.Game_Star(), 3);
  EXPECT_EQ(records.Game_Coin(), row.Reward);
  EXPECT_EQ(data.largsetCombo, static_cast<int>(notes));
  EXPECT_TRUE(data.isFirstTStar);
}
}  // namespace

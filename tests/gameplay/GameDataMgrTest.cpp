/*
 * Checks what the run state's setters accept, cap or refuse, and which events they raise in which
 * order. The fixture subscribes to the state's events and to the stage change of the game logic
 * and writes them into one text log, so a test compares a whole sequence with a single list. Tests
 * that first have to bring the state to a starting point clear the log afterwards, which leaves
 * just what the call under test raised.
 */
#include "gameplay/GameDataMgr.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Debuger/GameLog.h"
#include "engine/kernel/Log.h"
#include "gameplay/GameLogic.h"
#include "tests/harness/RunWorld.h"

namespace {
using quor::test::RunWorld;

// Every event of the run state, in the order raised, as "Name(value)".
class RunStateTest : public RunWorld {
 protected:
  void SetUp() override {
    // The base set-up runs before the listeners are added, so nothing it raises ends up in the
    // log.
    RunWorld::SetUp();
    GameDataMgr& d = data();
    d.OnGameOver.AddListener([this] { log.push_back("GameOver"); });
    d.OnHpChanged.AddListener([this](int v) { log.push_back("Hp(" + std::to_string(v) + ")"); });
    d.OnComboChanged.AddListener([this](int v) { log.push_back("Combo(" + std::to_string(v) + ")"); });
    d.OnScoreChanged.AddListener([this](int v) { log.push_back("Score(" + std::to_string(v) + ")"); });
    d.OnFeverChanged.AddListener([this](bool v) { log.push_back(std::string("Fever(") + (v ? "1" : "0") + ")"); });
    d.OnGetStarChanged.AddListener([this](int v) { log.push_back("Star(" + std::to_string(v) + ")"); });
    d.OnFeverCountChanged.AddListener([this](int v) { log.push_back("FeverCount(" + std::to_string(v) + ")"); });
    d.OnDiamondChanged.AddListener([this](int v) { log.push_back("Diamond(" + std::to_string(v) + ")"); });
    d.OnGoldChanged.AddListener([this](int v) { log.push_back("Gold(" + std::to_string(v) + ")"); });
    // The stage change comes from another object but goes into the same log, so its place among
    // the state's own events is checked too.
    GameLogic::Instance()->OnStageChange.AddListener(
        [this](GameStage s) { log.push_back("Stage(" + std::string(GameStageName(s)) + ")"); });
  }
  static GameDataMgr& data() { return *GameDataMgr::Instance(); }
  std::vector<std::string> log;
};

// The events of moving to "from" are dropped; expectLog covers the move from there to "set".
struct HpCase {
  const char* name;
  int from;
  int set;
  int expectHp;
  std::vector<std::string> expectLog;
};

class HpSetterTest : public RunStateTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(HpSetterTest, RaisesEventsByTheRules) {
  const HpCase& c = GetParam();
  data().SetHp(c.from);
  log.clear();
  data().SetHp(c.set);
  EXPECT_EQ(data().Hp(), c.expectHp);
  EXPECT_EQ(log, c.expectLog);
}

// A negative value is refused, not clamped: from 1, setting -1 leaves 1 and raises nothing.
// Reaching 0 reports the hp, then the death, the stage and the fever count. Setting 0 again is
// silent, so one death is not reported twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, HpSetterTest,
    ::testing::Values(HpCase{"SameValue", 1, 1, 1, {}}, HpCase{"Negative", 1, -1, 1, {}},
                      HpCase{"ToZeroDies", 1, 0, 0, {"Hp(0)", "GameOver", "Stage(GameRevive)", "FeverCount(0)"}},
                      HpCase{"ZeroAgain", 0, 0, 0, {}}, HpCase{"Raise", 1, 3, 3, {"Hp(3)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The event carries the stored value, not the requested one: 5 is stored and reported as 3.
TEST_F(RunStateTest, StarsAreCappedAtThreeAndReportedCapped) {
  data().SetGameStar(5);
  EXPECT_EQ(data().GameStar(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"Star(3)"}));
  data().SetGameStar(-1);  // no lower bound
  EXPECT_EQ(data().GameStar(), -1);
}

// Unlike hp, an unchanged combo still raises its event, so the second 0 is logged as well. The
// largest value stays 7 after the drop to 0.
TEST_F(RunStateTest, ComboKeepsTheLargestAndAlwaysRaises) {
  data().SetCombo(5);
  data().SetCombo(7);
  EXPECT_EQ(data().largsetCombo, 7);
  data().SetCombo(0);
  data().SetCombo(0);
  EXPECT_EQ(data().largsetCombo, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"Combo(5)", "Combo(7)", "Combo(0)", "Combo(0)"}));
}

TEST_F(RunStateTest, InitResetsInOrderAndKeepsRowsAndNotes) {
  // Configuration value 20 is the gold a run starts with: 12.0 here becomes Gold(12) below.
  Config(20, 12.0f);
  auto song = std::make_shared<SongData>();
  song->SongId = 7;
  auto notes = std::make_shared<std::vector<NoteData>>(3);
  GameDataMgr& d = data();
  d.playSongData = song;
  d.songNoteData = notes;
  d.SetHp(3);
  d.SetScore(99);
  d.SetCombo(4);
  d.hit = d.miss = d.perfectCount = d.greatCount = 5;
  d.newScore = d.isFirstTStar = true;
  d.gameProcess = 0.5f;
  d.touchLinePos = 384;
  d.ItemQueue.push_back({});
  // Drops the events of the writes above, so the log below is that of Init alone.
  log.clear();

  d.Init();

  EXPECT_EQ(log, (std::vector<std::string>{"Hp(1)", "Combo(0)", "FeverCount(0)", "Star(0)", "Fever(0)", "Diamond(0)",
                                           "Gold(12)"}));
  EXPECT_EQ(d.Score(), 0);  // reset without its event
  EXPECT_EQ(d.largsetCombo, 0);
  // The four counters were 5 before, so one that was left out of the reset would make this sum 5
  // instead of 0.
  EXPECT_EQ(d.hit + d.miss + d.perfectCount + d.greatCount, 0);
  EXPECT_FALSE(d.newScore);
  EXPECT_FALSE(d.isFirstTStar);
  EXPECT_EQ(d.gameProcess, 0);
  EXPECT_EQ(d.touchLinePos, 0);
  EXPECT_TRUE(d.ItemQueue.empty());
  EXPECT_EQ(d.GoldNum(), 12);
  // Shared pointers compare by address, so Init must keep these very objects, not equal copies.
  EXPECT_EQ(d.playSongData, song);
  EXPECT_EQ(d.songNoteData, notes);
}

TEST_F(RunStateTest, InitWithoutNotesOnlyLogs) {
  // The capture has to exist before Init runs, or the error would be logged unseen.
  eng::LogCapture capture;
  data().Init();
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "SongNoteData Error"));
  EXPECT_EQ(data().Hp(), 1);
}

TEST_F(RunStateTest, FeverCountZeroNeverStartsFever) {
  data().SetFeverCount(0);
  EXPECT_FALSE(data().Fever());
  EXPECT_EQ(log, (std::vector<std::string>{"FeverCount(0)"}));
  EXPECT_EQ(sent("show_fever"), 0);
}

TEST_F(RunStateTest, NullThemeIsRefusedWithoutEvent) {
  // The fixture does not log theme changes, so this test counts them itself. The null write must
  // leave both the count at 1 and theme 4 in place.
  int raised = 0;
  data().OnChangeDataChanged.AddListener([&](int) { ++raised; });
  auto theme = std::make_shared<ChangeData>();
  theme->Id = 4;
  data().SetChangeData(theme);
  data().SetChangeData(nullptr);
  EXPECT_EQ(raised, 1);
  ASSERT_TRUE(data().GetChangeData());
  EXPECT_EQ(data().GetChangeData()->Id, 4);
}
}  // namespace

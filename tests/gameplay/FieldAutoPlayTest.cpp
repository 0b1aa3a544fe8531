// Whole runs of the shipped songs under auto-play, from the level load to the stored result.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/NoteDataManager.h"
#include "core/tables/SongDataManager.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {

// Plays each shipped song from level load to stored result with auto-play on and gathers the
// outcome in one struct that is compared as a whole. The chart is counted first, so one suite can
// work out the exact expected result from its taps and holds. The other suite replays two songs at
// three frame rates and compares the runs with each other, rebuilding the world between them so
// that no stored record carries over.
struct RunResult {
  int score = 0;
  int largestCombo = 0;
  int stars = 0;
  int storedScore = 0;
  int storedStars = 0;
  int perfects = 0;
  int greats = 0;
  int lowestHp = 0;
  int endings = 0;
  int results = 0;
  bool operator==(const RunResult&) const = default;
};

struct ChartCount {
  int taps = 0;
  int holds = 0;
};

class FieldAutoPlayTest : public FieldWorld, public testing::WithParamInterface<int> {
 protected:
  ChartCount CountShippedChart(int songId) {
    const SongData* song = SongDataManager::Instance()->GetItem(songId);
    EXPECT_TRUE(song);
    ChartCount count;
    if (!song) return count;
    const auto notes = NoteDataManager::Instance()->Load("Notes/" + song->Note);
    EXPECT_TRUE(notes && !notes->empty());
    if (!notes) return count;
    // Id 1201 is a hold and any other id counts as a tap, so a new kind of note would be priced as
    // a tap below.
    for (const NoteData& n : *notes) (n.Id == 1201 ? count.holds : count.taps)++;
    NoteDataManager::DestroyInstanceForTest();
    return count;
  }

  RunResult PlaySong(int songId, int framesPerSecond) {
    SetDelta(1.0f / static_cast<float>(framesPerSecond));
    AutoMove::useAutoMove = true;
    EXPECT_TRUE(StartSong(songId));
    // The limit is 400 seconds of game time at any rate, for example 61 * 400 = 24400 frames.
    EXPECT_TRUE(RunUntilStage(GameStage::GameResult, framesPerSecond * 400)) << GameStageName(GameLogic::Instance()->Stage());
    const GameDataMgr& data = *GameDataMgr::Instance();
    RunResult r;
    r.score = data.Score();
    r.largestCombo = data.largsetCombo;
    r.stars = data.GameStar();
    RecordDataMgr* records = RecordDataMgr::Instance();
    r.storedScore = records->GetRecordDataInt(RecordKey::SongBestScore, songId, 0);
    r.storedStars = records->GetRecordDataInt(RecordKey::SongStarList, songId, 0);
    r.perfects = static_cast<int>(std::ranges::count(results(), 1));
    r.greats = static_cast<int>(std::ranges::count(results(), 0));
    // The minimum of an empty range is undefined, so a run without a reported change falls back to
    // the current value.
    r.lowestHp = hpChanges().empty() ? data.Hp() : std::ranges::min(hpChanges());
    r.endings = gameEndings();
    r.results = called("ResultWnd.Open");
    return r;
  }
};

TEST_P(FieldAutoPlayTest, EveryNoteIsAPerfectHitAndTheResultIsStoredAlike) {
  const int songId = GetParam();
  const ChartCount chart = CountShippedChart(songId);
  ASSERT_GT(chart.taps + chart.holds, 0);
  RunResult expected;
  // A chart of 10 taps and 2 holds must score 20 + 12 = 32 with a combo of 12. The field for
  // greats stays 0, so a single one fails the comparison.
  expected.score = 2 * chart.taps + 6 * chart.holds;
  expected.largestCombo = chart.taps + chart.holds;
  expected.stars = 3;
  expected.storedScore = expected.score;
  expected.storedStars = 3;
  expected.perfects = chart.taps + chart.holds;
  expected.lowestHp = 1;
  expected.endings = 1;
  expected.results = 1;
  EXPECT_EQ(PlaySong(songId, 61), expected);
}

INSTANTIATE_TEST_SUITE_P(ShippedSongs, FieldAutoPlayTest,
                         testing::Range(FieldWorld::kFirstShippedSong, FieldWorld::kLastShippedSong + 1));

class FieldFrameRateTest : public FieldAutoPlayTest {};

TEST_P(FieldFrameRateTest, TheSameRunAtThirtySixtyOneAndOneHundredFortyFourFramesASecond) {
  const int songId = GetParam();
  std::vector<RunResult> runs;
  for (int fps : {30, 61, 144}) {
    SCOPED_TRACE(fps);
    runs.push_back(PlaySong(songId, fps));
    // A fresh world for the next rate.
    TearDown();
    // This also runs after the last rate, so the fixture's own TearDown still finds a world to
    // take down.
    SetUp();
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], runs[2]);
  EXPECT_EQ(runs[0].stars, 3);
}

// The densest shipped chart and the one with the most holds.
INSTANTIATE_TEST_SUITE_P(ShippedSongs, FieldFrameRateTest, testing::Values(11005, 11002));

}  // namespace
}  // namespace quor::test

#include "gameplay/GoldRowPlan.h"

#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <set>

#include "engine/kernel/Random.h"

namespace {

// Answers the scripted values in order, each taken modulo the range.
struct Script {
  std::deque<int> values;
  int operator()(int lo, int hi) {
    const int v = values.empty() ? lo : values.front();
    if (!values.empty()) values.pop_front();
    return lo + (v % (hi - lo));
  }
};

int Total(const std::vector<GoldRow>& rows) {
  return std::accumulate(rows.begin(), rows.end(), 0, [](int n, const GoldRow& r) { return n + int(r.lanes.size()); });
}

TEST(GoldRowPlanTest, RowsHoldExactlyTheCoinsWithDistinctLanesAndOneLastRow) {
  for (int gold : {1, 2, 3, 4, 5, 12, 20, 37}) {
    for (int seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(testing::Message() << gold << " coins, seed " << seed);
      eng::RandomSource random(seed);
      const auto rows = PlanGoldRows(gold, {}, [&random](int lo, int hi) { return random.Range(lo, hi); });
      EXPECT_EQ(Total(rows), gold);
      ASSERT_FALSE(rows.empty());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].isLast, i + 1 == rows.size());
        const std::set<int> lanes(rows[i].lanes.begin(), rows[i].lanes.end());
        EXPECT_EQ(lanes.size(), rows[i].lanes.size());
        for (int lane : lanes) EXPECT_TRUE(lane >= 0 && lane < 4);
      }
    }
  }
}

TEST(GoldRowPlanTest, TheDrawPicksTheRowSizeByTheOdds) {
  struct Case {
    int draw;
    std::size_t size;
  };
  // Default odds 5 / 20 / 50: below 5 one coin, below 25 two, below 75 three, else four.
  for (const Case& c : {Case{0, 1}, Case{4, 1}, Case{5, 2}, Case{24, 2}, Case{25, 3}, Case{74, 3}, Case{75, 4},
                        Case{99, 4}}) {
    SCOPED_TRACE(c.draw);
    Script script{{c.draw, 0, 1, 2}};
    const auto rows = PlanGoldRows(10, {}, script);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().lanes.size(), c.size);
  }
}

TEST(GoldRowPlanTest, TheLastCoinsForceTheirRowSizeAndTheSecondLaneIsRedrawnUntilItDiffers) {
  // Two coins left and a draw for four: a two-coin row; the second lane repeats the first twice.
  Script script{{99, 2, 2, 2, 3}};
  const auto rows = PlanGoldRows(2, {}, script);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].lanes, (std::vector<int>{2, 3}));
  EXPECT_TRUE(rows[0].isLast);

  // Three coins left: all lanes but the drawn one.
  Script three{{99, 1}};
  const auto threeRows = PlanGoldRows(3, {}, three);
  ASSERT_EQ(threeRows.size(), 1u);
  EXPECT_EQ(threeRows[0].lanes, (std::vector<int>{0, 2, 3}));
}

}  // namespace

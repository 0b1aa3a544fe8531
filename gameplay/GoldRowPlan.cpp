/*
 * Splits a number of coins into rows of one to four by a percent draw, then draws distinct lanes
 * for each row until no coins are left.
 */
#include "gameplay/GoldRowPlan.h"

#include <algorithm>

namespace {

constexpr int kLanes = 4;
constexpr int kPercent = 100;

std::vector<int> DrawLanes(int count, const std::function<int(int, int)>& draw) {
  if (count >= kLanes) return {0, 1, 2, 3};
  // Three lanes are all but one, so a single draw of the gap is enough.
  if (count == kLanes - 1) {
    const int left = draw(0, kLanes);
    std::vector<int> lanes;
    for (int k = 0; k < kLanes; ++k)
      if (k != left) lanes.push_back(k);
    return lanes;
  }
  std::vector<int> lanes{draw(0, kLanes)};
  if (count == 2) {
    // Repeats until the lanes differ, so a draw that keeps returning one value would never finish.
    int second = draw(0, kLanes);
    while (second == lanes[0]) second = draw(0, kLanes);
    lanes.push_back(second);
  }
  return lanes;
}

}  // namespace

std::vector<GoldRow> PlanGoldRows(int goldNum, const GoldRowOdds& odds, const std::function<int(int, int)>& draw) {
  std::vector<GoldRow> rows;
  while (goldNum > 0) {
    const int a = draw(0, kPercent);
    int count = kLanes;
    // With the default odds, 10 gives two coins (below 25) and 80 gives four. The goldNum tests
    // keep count from exceeding what is left.
    if (a < odds.one || goldNum == 1)
      count = 1;
    else if (a < odds.one + odds.two || goldNum == 2)
      count = 2;
    else if (a < odds.one + odds.two + odds.three || goldNum == 3)
      count = 3;
    GoldRow row;
    row.lanes = DrawLanes(count, draw);
    row.isLast = goldNum == count;
    goldNum -= count;
    rows.push_back(std::move(row));
  }
  return rows;
}

#pragma once
// The rows of the gold bonus stage: how many coins each row holds and in which lanes, drawn until
// every coin of the stage has a place.
#include <functional>
#include <vector>

struct GoldRow {
  std::vector<int> lanes;  // 0..3, distinct
  bool isLast = false;
};

struct GoldRowOdds {
  int one = 5;     // percent of rows with one coin
  int two = 20;    // two coins
  int three = 50;  // three coins; four coins take the rest
};

// draw(lo, hiExclusive) is the random source. The counts 1, 2 and 3 force a row of that size, so
// the rows hold exactly goldNum coins and only the final row is marked last.
std::vector<GoldRow> PlanGoldRows(int goldNum, const GoldRowOdds& odds, const std::function<int(int, int)>& draw);

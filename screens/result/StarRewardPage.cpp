/*
 * Works out which thresholds the reward bar shows, how full it is, and which pending reward to
 * present. ForTotal picks the page for a star total, continuing with even steps once the table
 * runs out; Fill then maps a total onto that page. Both expect ascending thresholds. Take stands
 * apart: it reduces the pending rewards to one and empties them.
 */
#include "screens/result/StarRewardPage.h"

#include <algorithm>

namespace StarRewardPage {
namespace {

constexpr int kCoinKey = 1;
constexpr int kSongKey = 2;
constexpr int kSkinKey = 3;

// Needs a non-empty table, which ForTotal ensures. The table gives a start every kRowsPerPage
// rows, and a tracks the last of them.
std::vector<int> PageStarts(const std::vector<int>& s) {
  const int n = static_cast<int>(s.size());
  std::vector<int> starts;
  int a = 0;
  for (int i = 0; i < n; i += kRowsPerPage) {
    starts.push_back(s[i]);
    a = i;
  }
  // Each table row on the last page, n - a of them, brings the first page beyond the table one
  // kStepBeyondTable nearer.
  starts.push_back(s[n - 1] + kPageStepBeyondTable - kStepBeyondTable * (n - a));
  for (int k = 0; k < kPagesBeyondTable; ++k) starts.push_back(starts.back() + kPageStepBeyondTable);
  return starts;
}

}  // namespace

// Chooses the last page whose start is not above the total; totals below the first start get the
// first page, and those past the last start stay on the last.
std::optional<Page> ForTotal(const std::vector<int>& s, int lastStarNum) {
  if (s.empty()) return std::nullopt;
  const std::vector<int> starts = PageStarts(s);
  size_t k = 0;
  while (k + 1 < starts.size() && lastStarNum >= starts[k + 1]) ++k;
  Page page{};
  page[0] = starts[k];
  const auto row = std::find(s.begin(), s.end(), page[0]);
  // A start that is not in the table lies beyond it, so all its following slots are computed
  // steps.
  size_t next = row == s.end() ? s.size() : static_cast<size_t>(row - s.begin()) + 1;
  for (int slot = 1; slot < kSlots; ++slot, ++next)
    page[slot] = next < s.size() ? s[next] : page[slot - 1] + kStepBeyondTable;
  return page;
}

// Each slot ends one segment, with linear growth in between. On a page of 10, 20, 30, 40, 50, a
// total of 25 falls halfway between slots 1 and 2 and fills two and a half segments.
float Fill(const Page& page, int firstThreshold, int x) {
  const auto at = std::find_if(page.begin(), page.end(), [x](int t) { return t >= x; });
  float fill = 0;
  if (at == page.begin()) {
    if (x > kFirstSegmentStars)
      fill = 1 / kSegments;
    else
      fill = firstThreshold > 0 ? static_cast<float>(x) / static_cast<float>(firstThreshold) / kSegments : 0;
  } else if (at != page.end()) {
    const int i = static_cast<int>(at - page.begin());
    // page[i] > page[i - 1] here: page[i - 1] < x <= page[i].
    fill = static_cast<float>(i) / kSegments +
           static_cast<float>(x - page[i - 1]) / static_cast<float>(page[i] - page[i - 1]) / kSegments;
  } else {
    // Past the last slot the bar keeps growing at the pace of the final gap, until the clamp stops
    // it at full.
    const int span = page[kSlots - 1] - page[kSlots - 2];
    fill = span > 0 ? (kSegments - 1) / kSegments + static_cast<float>(x - page[kSlots - 1]) / static_cast<float>(span) / kSegments : 1;
  }
  return std::clamp(fill, 0.0f, 1.0f);
}

// The map runs in key order, so coins come first and a song or skin replaces them: coins 50 with
// song 7 returns song 7. A song in turn wins over a skin, as the loop stops after the first of
// either.
Reward Take(std::map<int, int>& dict) {
  Reward r;
  for (const auto& [key, value] : dict) {
    if (r.type != RewardType::none && r.type != RewardType::gold) break;
    if (key == kCoinKey) {
      r.type = RewardType::gold;
      r.value += value;
    } else if (key == kSongKey) {
      r = {RewardType::song, value};
    } else if (key == kSkinKey) {
      r = {RewardType::skin, value};
    }
  }
  dict.clear();
  return r;
}

}  // namespace StarRewardPage

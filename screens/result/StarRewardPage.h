#pragma once
// The star-reward bar's arithmetic: the five thresholds of the page a star total falls on, the
// bar's fill for a total, and the gift the popup presents from the rewards just earned.
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace StarRewardPage {

inline constexpr int kSlots = 5;
inline constexpr int kRowsPerPage = 3;     // pages start at table rows that are multiples of 3
inline constexpr int kStepBeyondTable = 10;
inline constexpr int kPageStepBeyondTable = 30;
inline constexpr int kPagesBeyondTable = 100;
inline constexpr float kSegments = 6;
inline constexpr int kFirstSegmentStars = 10;

using Page = std::array<int, kSlots>;

// starNums: the reward table's StarNum column in table order. No page for an empty table.
std::optional<Page> ForTotal(const std::vector<int>& starNums, int lastStarNum);
// 0..1; firstThreshold is the table's first StarNum. Never divides by zero.
float Fill(const Page& page, int firstThreshold, int stars);

enum class RewardType { none = 0, gold = 1, skin = 2, song = 3 };
struct Reward {
  RewardType type = RewardType::none;
  int value = 0;
  bool operator==(const Reward&) const = default;
};
// Keys of the rewards just earned: 1 coins, 2 song id, 3 skin id. A song or skin takes the popup
// over coins; the dictionary is emptied.
Reward Take(std::map<int, int>& rewardDict);

}  // namespace StarRewardPage

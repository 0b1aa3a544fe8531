#pragma once
// When the home window offers the rate-us window: the player has started a game since the day's
// counters were set ("StartGameForRateCount" at least 1), earned full stars at least twice today,
// and never went to the store page. Offering uses the chance up: the start count returns to 0 and
// today's "RateTodayCount" goes down by one.
namespace RateUsPacing {

inline constexpr int kFullStarRunsToAsk = 2;

bool IsDue();
// Opens the window when due; true when it did.
bool OfferIfDue();

}  // namespace RateUsPacing

#pragma once
// How a hit on a tile is scored: Perfect on the touch line, Great off it, and the points of each.
#include "core/tables/ItemData.h"

namespace HitJudgement {

// A hold held this long or less earns the base points; each further step adds two, up to the cap.
inline constexpr double kHoldBaseSeconds = 0.5;
inline constexpr double kHoldStepSeconds = 0.2;
inline constexpr int kHoldBasePoints = 3;
inline constexpr int kHoldMostPoints = 9;
inline constexpr int kTapGreatPoints = 1;

struct Result {
  bool perfect = false;
  int points = 0;
};

// 3 for holds shorter than 0.7 s, 5 from 0.7 s, 7 from 0.9 s, 9 from 1.1 s. The excess is narrowed
// to single precision before the division in double, so the boundaries land on the higher value.
int HoldPoints(double pressTime);

// distance: canvas units between the press and the touch line. Auto-play is always Perfect.
Result Judge(ItemType type, double pressTime, float distance, float perfectDistance, bool autoPlay);

}  // namespace HitJudgement

/*
 * Turns a hit's distance into Perfect or Great, and its tile type and hold time into points.
 */
#include "gameplay/HitJudgement.h"

#include <algorithm>

namespace HitJudgement {

int HoldPoints(double pressTime) {
  const float excess = std::max(0.0f, static_cast<float>(pressTime - kHoldBaseSeconds));
  // At 0.7 s the double difference is just under 0.2 and would truncate to 0 steps; as a float it
  // is just over, giving 1.
  const int steps = static_cast<int>(static_cast<double>(excess) / kHoldStepSeconds);
  return std::min(kHoldMostPoints, steps * 2 + kHoldBasePoints);
}

Result Judge(ItemType type, double pressTime, float distance, float perfectDistance, bool autoPlay) {
  const bool perfect = autoPlay || distance <= perfectDistance;
  int points = 0;
  if (type == ItemType::click) points = perfect ? 2 * kTapGreatPoints : kTapGreatPoints;
  // Doubling follows the cap, so a Perfect hold can earn 18.
  if (type == ItemType::press) points = perfect ? 2 * HoldPoints(pressTime) : HoldPoints(pressTime);
  return {perfect, points};
}

}  // namespace HitJudgement

/*
 * Reads and sets a box's turn and depth; a null box reads as 0 and ignores writes.
 */
#include "core/TransformExtensions.h"

#include <cmath>

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

}  // namespace

void TransformExtensions::SetLocalZ(eng::RectTransform* tf, float z) {
  if (tf) tf->SetLocalZ(z);
}

float TransformExtensions::GetRotation2D(const eng::RectTransform* tf, Space space) {
  if (!tf) return 0;
  float angle = std::fmod(space == Space::World ? tf->eulerZ() : tf->localEulerZ(), kFullTurn);
  // fmod keeps the sign: -190 becomes 170 here, while 270 becomes -90 below.
  if (angle < 0) angle += kFullTurn;
  return angle >= kHalfTurn ? angle - kFullTurn : angle;
}

void TransformExtensions::SetRotation2D(eng::RectTransform* tf, float angle, Space space) {
  if (!tf) return;
  if (space == Space::Self) {
    tf->SetLocalEulerZ(angle);
    return;
  }
  // Under a parent turned 30, a world angle of 90 is set as local 60.
  const eng::RectTransform* parent = tf->parentRect();
  tf->SetLocalEulerZ(parent ? angle - parent->eulerZ() : angle);
}

#pragma once
// Placement helpers on an element's box.
#include "engine/ui/RectTransform.h"

// Whether an angle or position is read in the world or in the parent's units.
enum class Space { World, Self };

class TransformExtensions {
 public:
  // Sets the depth, keeping x and y.
  static void SetLocalZ(eng::RectTransform* tf, float z);
  // The turn about the forward axis in degrees, from -180 up to (not including) 180.
  static float GetRotation2D(const eng::RectTransform* tf, Space space = Space::World);
  static void SetRotation2D(eng::RectTransform* tf, float angle, Space space = Space::World);
};

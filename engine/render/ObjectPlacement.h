#pragma once
// Where an object sits in the world, for effects that leave things behind as it moves (world-space
// particles, trail points). The render module has no geometry of its own: the module that places
// objects (the UI boxes) installs the answer once at start-up. Without one, every object sits at
// the origin, which keeps local-space effects right and lets tests place objects themselves.
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Vector.h"

namespace eng {

class ObjectPlacement {
 public:
  using WorldPositionFn = Vector3 (*)(const GameObject& object);

  // Null goes back to the origin for every object.
  static void SetWorldPositionSource(WorldPositionFn source) { source_ = source; }
  static WorldPositionFn worldPositionSource() { return source_; }
  static Vector3 WorldPosition(const GameObject& object) {
    return source_ ? source_(object) : Vector3::zero();
  }

 private:
  static inline WorldPositionFn source_ = nullptr;
};

}  // namespace eng

#pragma once
// One live particle as a renderer reads it. Positions are in the system's simulation space: the
// emitter's local units, or world units for world-space systems.
#include "engine/kernel/Color.h"
#include "engine/kernel/Vector.h"

namespace eng {

struct Particle {
  Vector3 position;
  Vector3 velocity;  // units per second
  Color startColor = Color::White();
  Color color = Color::White();  // the start colour tinted by colour over lifetime
  float startSize = 1;
  float size = 1;  // the start size scaled by size over lifetime
  float startLifetime = 1;
  float remainingLifetime = 1;
  float randomValue = 0;  // fixed per particle, picks between the ends of over-lifetime settings

  // 0 when born, towards 1 as it expires.
  float normalizedAge() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

}  // namespace eng

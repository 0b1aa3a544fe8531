#pragma once
// Where new particles start and which way they fly, in the emitter's plane (x right, y up).
//   Cone    from a line across the emitter, 2 x radius wide, flying up and spreading outwards by up to
//           angle degrees at its ends (a cone seen from the side).
//   Box     anywhere in a box of the given size around the emitter, flying up.
//   Circle  anywhere on a disc of the given radius, flying out from its centre.
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/Vector.h"

namespace eng {

enum class ParticleShapeType { Cone, Box, Circle };
ENG_ENUM_MEMBERS(ParticleShapeType, {"Cone", ParticleShapeType::Cone}, {"Box", ParticleShapeType::Box},
                 {"Circle", ParticleShapeType::Circle})

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float angle = 25;  // degrees
  float radius = 1;
  Vector3 boxSize = Vector3::one();

  bool operator==(const ParticleShape&) const = default;
};

struct EmitPoint {
  Vector3 position;
  Vector3 direction;  // unit length
};

// A start point and direction drawn from random.
EmitPoint SampleShape(const ParticleShape& shape, RandomSource& random);

}  // namespace eng

#include "engine/render/ParticleShape.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;
constexpr Vector3 kUp{0, 1, 0};

Vector3 Turned(float radians) {
  // Up turned clockwise for positive angles, so that the right end of a cone leans right.
  return {std::sin(radians), std::cos(radians), 0};
}

}  // namespace

EmitPoint SampleShape(const ParticleShape& shape, RandomSource& random) {
  switch (shape.type) {
    case ParticleShapeType::Cone: {
      const float across = random.Range(-1.0f, 1.0f);
      return {{across * shape.radius, 0, 0}, Turned(across * shape.angle * kDegreesToRadians)};
    }
    case ParticleShapeType::Box: {
      const Vector3 half = shape.boxSize / 2;
      return {{random.Range(-half.x, half.x), random.Range(-half.y, half.y), random.Range(-half.z, half.z)},
              kUp};
    }
    case ParticleShapeType::Circle: {
      const float radians = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
      const float distance = shape.radius * std::sqrt(random.Value());  // even over the disc's area
      const Vector3 out = Turned(radians);
      return {out * distance, out};
    }
  }
  return {Vector3::zero(), kUp};
}

}  // namespace eng

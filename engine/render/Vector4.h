#pragma once
// Four floats: shader vector properties such as a clip rect (xMin, yMin, xMax, yMax).
namespace eng {

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace eng

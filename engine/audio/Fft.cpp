/*
 * Transforms the data in place: a first loop reorders it by bit-reversed index, then passes of
 * doubling length combine neighbouring halves. The result is not divided by the size.
 */
#include "engine/audio/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

bool IsPowerOfTwo(int n) {
  return n > 0 && (n & (n - 1)) == 0;
}

void ForwardFft(std::vector<std::complex<float>>& data) {
  const size_t n = data.size();
  // j is i with its bits reversed, stepped by a carry that runs down from the top bit: for n = 8
  // it goes 4, 2, 6, 1. The i < j test keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    // Twiddles in double: at 16384 points float recurrences drift by more than a bin's leakage.
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t start = 0; start < n; start += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<float> wf(static_cast<float>(w.real()), static_cast<float>(w.imag()));
        const std::complex<float> odd = data[start + k + len / 2] * wf;
        data[start + k + len / 2] = data[start + k] - odd;
        data[start + k] += odd;
        w *= step;
      }
    }
  }
}

}  // namespace eng

#include "engine/audio/RealFft.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace eng {
namespace {

// Four floats as one value: the compiler keeps them in one vector register where there is one.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
constexpr size_t kLanes = 4;

Lanes Load(const float* at) {
  Lanes v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

void Store(float* at, Lanes v) {
  std::memcpy(at, &v, sizeof v);
}

}  // namespace

RealFft::RealFft(int size) : size_(size), half_(size / 2) {
  const size_t half = static_cast<size_t>(half_);
  reversed_.resize(half);
  for (size_t i = 1, j = 0; i < half; ++i) {
    size_t bit = half >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    reversed_[i] = static_cast<int>(j);
  }
  // Each stage's twiddles side by side (stage of span s at offset s - 1), so its inner loop reads
  // them in order and vectorises.
  for (size_t span = 1; span < half; span <<= 1) {
    for (size_t k = 0; k < span; ++k) {
      const double angle = -std::numbers::pi * static_cast<double>(k) / static_cast<double>(span);
      cosine_.push_back(static_cast<float>(std::cos(angle)));
      sine_.push_back(static_cast<float>(std::sin(angle)));
    }
  }
  for (size_t k = 0; k <= half; ++k) {
    const double angle = -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size);
    postCos_.push_back(static_cast<float>(std::cos(angle)));
    postSin_.push_back(static_cast<float>(std::sin(angle)));
  }
  re_.resize(half);
  im_.resize(half);
}

void RealFft::Magnitudes(const float* input, float* magnitudes) {
  const size_t half = static_cast<size_t>(half_);
  float* re = re_.data();
  float* im = im_.data();
  // Even samples as the real part, odd ones as the imaginary part, in bit-reversed order.
  for (size_t i = 0; i < half; ++i) {
    const size_t from = static_cast<size_t>(reversed_[i]);
    re[i] = input[2 * from];
    im[i] = input[2 * from + 1];
  }
  // The first two stages in one pass: their twiddles are 1 and -i, and their runs are too short
  // to vectorise.
  size_t firstSpan = 2;
  if (half == 2) {
    const float br = re[1], bi = im[1];
    re[1] = re[0] - br;
    im[1] = im[0] - bi;
    re[0] += br;
    im[0] += bi;
  } else {
    firstSpan = 4;
    for (size_t a = 0; a < half; a += 4) {
      const float s0r = re[a] + re[a + 1], s0i = im[a] + im[a + 1];
      const float d0r = re[a] - re[a + 1], d0i = im[a] - im[a + 1];
      const float s1r = re[a + 2] + re[a + 3], s1i = im[a + 2] + im[a + 3];
      const float d1r = re[a + 2] - re[a + 3], d1i = im[a + 2] - im[a + 3];
      re[a] = s0r + s1r;
      im[a] = s0i + s1i;
      re[a + 2] = s0r - s1r;
      im[a + 2] = s0i - s1i;
      // -i * d1 is (d1i, -d1r).
      re[a + 1] = d0r + d1i;
      im[a + 1] = d0i - d1r;
      re[a + 3] = d0r - d1i;
      im[a + 3] = d0i + d1r;
    }
  }
  // The later stages four butterflies at a time (their runs are multiples of four).
  for (size_t span = firstSpan; span < half; span <<= 1) {
    const float* wr = cosine_.data() + span - 1;
    const float* wi = sine_.data() + span - 1;
    for (size_t start = 0; start < half; start += 2 * span) {
      float* ar = re + start;
      float* ai = im + start;
      float* br = ar + span;
      float* bi = ai + span;
      for (size_t k = 0; k < span; k += kLanes) {
        const Lanes xr = Load(br + k), xi = Load(bi + k), cr = Load(wr + k), ci = Load(wi + k);
        const Lanes oddRe = xr * cr - xi * ci, oddIm = xr * ci + xi * cr;
        const Lanes er = Load(ar + k), ei = Load(ai + k);
        Store(br + k, er - oddRe);
        Store(bi + k, ei - oddIm);
        Store(ar + k, er + oddRe);
        Store(ai + k, ei + oddIm);
      }
    }
  }
  // Untangle the even and odd halves: X[k] = E[k] + exp(-2 pi i k / size) O[k].
  magnitudes[0] = std::fabs(re[0] + im[0]);
  magnitudes[half] = std::fabs(re[0] - im[0]);
  for (size_t k = 1; k < half; ++k) {
    const size_t m = half - k;
    const float evenRe = 0.5f * (re[k] + re[m]), evenIm = 0.5f * (im[k] - im[m]);
    const float oddRe = 0.5f * (im[k] + im[m]), oddIm = -0.5f * (re[k] - re[m]);
    const float xr = evenRe + postCos_[k] * oddRe - postSin_[k] * oddIm;
    const float xi = evenIm + postCos_[k] * oddIm + postSin_[k] * oddRe;
    magnitudes[k] = std::sqrt(xr * xr + xi * xi);
  }
}

}  // namespace eng

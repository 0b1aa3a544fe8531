#include "engine/audio/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "engine/audio/Fft.h"

namespace {

// Against the complex transform of the same frame, on noise (every bin busy), a tone between
// bins and a lone impulse, at the analyser's size and at the small sizes where the stages differ.
TEST(RealFft, MagnitudesMatchTheComplexTransform) {
  for (int size : {4, 8, 16, 1024}) {
    uint32_t state = 12345;
    const struct {
      const char* label;
      float (*sample)(int n, uint32_t& state);
    } signals[] = {
        {"noise",
         [](int, uint32_t& s) {
           s = s * 1664525u + 1013904223u;
           return static_cast<float>(s >> 8) / static_cast<float>(1 << 24) - 0.5f;
         }},
        {"tone", [](int n, uint32_t&) { return 0.7f * static_cast<float>(std::sin(0.3137 * n)); }},
        {"impulse", [](int n, uint32_t&) { return n == 3 ? 1.0f : 0.0f; }},
    };
    for (const auto& signal : signals) {
      SCOPED_TRACE(std::string(signal.label) + " at " + std::to_string(size));
      std::vector<float> frame(static_cast<size_t>(size));
      std::vector<std::complex<float>> reference(frame.size());
      for (int n = 0; n < size; ++n) {
        frame[static_cast<size_t>(n)] = signal.sample(n, state);
        reference[static_cast<size_t>(n)] = frame[static_cast<size_t>(n)];
      }
      eng::ForwardFft(reference);
      eng::RealFft fft(size);
      std::vector<float> magnitudes(static_cast<size_t>(size / 2 + 1), -1.0f);
      fft.Magnitudes(frame.data(), magnitudes.data());
      for (int k = 0; k <= size / 2; ++k) {
        const float expected = std::abs(reference[static_cast<size_t>(k)]);
        EXPECT_NEAR(magnitudes[static_cast<size_t>(k)], expected, 1e-4f * (1.0f + expected)) << "bin " << k;
      }
    }
  }
}

}  // namespace

#pragma once
// In-place radix-2 complex FFT, for the spectrum of what plays. Small sizes (up to 16384), called
// from the main thread at most once per frame, so no plan caching.
#include <complex>
#include <vector>

namespace eng {

bool IsPowerOfTwo(int n);
// data.size() must be a power of two.
void ForwardFft(std::vector<std::complex<float>>& data);

}  // namespace eng

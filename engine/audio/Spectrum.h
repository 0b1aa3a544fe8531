#pragma once
// The spectrum of what plays now: the most recent 2 * size samples of one channel under a
// Blackman-Harris window, FFT, the magnitudes of the first size bins. Bin k is centred on
// k * 44100 / (2 * size) Hz. Magnitudes are divided by half the window's sum, so a sine of
// amplitude A centred on a bin reads about A there.
namespace eng {

constexpr int kMinSpectrumSize = 64;
constexpr int kMaxSpectrumSize = 8192;

// size a power of two from kMinSpectrumSize to kMaxSpectrumSize, channel 0 (left) or 1 (right).
// Logs what is wrong otherwise.
bool IsValidSpectrumRequest(int size, int channel);
// samples holds 2 * size values, oldest first; size must be valid.
void ComputeSpectrum(const float* samples, int size, float* out);

}  // namespace eng

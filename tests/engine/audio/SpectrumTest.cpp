#include "engine/audio/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestSignals.h"
#include "engine/kernel/Log.h"

namespace {

using quor::test::kRate;

double BinHz(int size) {
  return static_cast<double>(kRate) / (2 * size);
}

std::vector<float> SpectrumOf(const std::vector<float>& samples, int size) {
  std::vector<float> out(static_cast<size_t>(size));
  eng::ComputeSpectrum(samples.data() + samples.size() - 2 * static_cast<size_t>(size), size, out.data());
  return out;
}

int PeakBin(const std::vector<float>& spectrum) {
  return static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
}

class SpectrumSizes : public testing::TestWithParam<int> {};

TEST_P(SpectrumSizes, ASineReadsItsAmplitudeInItsBin) {
  const int size = GetParam();
  for (double hz : {1000.0, 5000.0, 12345.0}) {
    SCOPED_TRACE(hz);
    const std::vector<float> spectrum = SpectrumOf(quor::test::Sine(hz, 0.5, 0.5f), size);
    EXPECT_EQ(PeakBin(spectrum), static_cast<int>(std::lround(hz / BinHz(size))));
  }
  // Centred on a bin, the window's coherent gain is divided out.
  const int bin = size / 8;
  const std::vector<float> spectrum = SpectrumOf(quor::test::Sine(bin * BinHz(size), 0.5, 0.5f), size);
  EXPECT_NEAR(spectrum[static_cast<size_t>(bin)], 0.5f, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, SpectrumSizes,
                         testing::Values(64, 128, 256, 512, 1024, 2048, 4096, 8192));

TEST(Spectrum, AQuietToneStandsClearOfALoudOnesLeakage) {
  // A loud tone between two bins leaks worst. Under Blackman-Harris that leakage is below -92 dB
  // from 5 bins on, so a tone at -73 dB 11.5 bins away reads true; a Hann window's leakage there
  // is as loud as the quiet tone itself.
  constexpr int kSize = 1024;
  std::vector<float> mix = quor::test::Sine(100.5 * BinHz(kSize), 0.1, 0.9f);
  const std::vector<float> quiet = quor::test::Sine(112 * BinHz(kSize), 0.1, 2e-4f);
  for (size_t n = 0; n < mix.size(); ++n) mix[n] += quiet[n];
  const std::vector<float> spectrum = SpectrumOf(mix, kSize);
  EXPECT_NEAR(spectrum[112], 2e-4f, 4e-5f);
  EXPECT_LT(spectrum[118], 3e-5f);
  EXPECT_LT(spectrum[124], 3e-5f);
}

TEST(Spectrum, RefusesSizesAndChannelsItCannotServe) {
  for (int size : {0, -64, 32, 100, 1000, 16384}) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::IsValidSpectrumRequest(size, 0)) << size;
    EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "spectrum size " + std::to_string(size)));
  }
  for (int channel : {-1, 2}) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::IsValidSpectrumRequest(256, channel));
    EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "spectrum channel"));
  }
  EXPECT_TRUE(eng::IsValidSpectrumRequest(64, 1));
  EXPECT_TRUE(eng::IsValidSpectrumRequest(8192, 0));
}

}  // namespace

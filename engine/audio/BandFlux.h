#pragma once
// An onset function for music of every kind: how much louder each band of a log-spaced filterbank
// got since the frame before, in log units, against the loudest of the band and its two
// neighbours then. Log units make a soft note in a loud mix count as much as a loud one alone;
// the neighbourhood maximum means a tone that only glides or wobbles in pitch (vibrato) reads as
// no rise, and a rise must beat the previous frame's peak, not its average.
#include <vector>

namespace eng {

class BandFlux {
 public:
  static constexpr float kLowestHz = 40.0f;
  static constexpr float kHighestHz = 16000.0f;
  static constexpr int kBandsPerOctave = 24;  // quarter tones: 12 lose chord changes a tone apart

  // fftSize points at rate Hz; magnitudes are read as FFT magnitudes of a Hann-windowed frame.
  BandFlux(int fftSize, int rate);

  // The flux of the next frame from its bins' magnitudes (fftSize / 2 + 1 of them); the first
  // frame is compared with silence.
  float Next(const float* magnitudes);
  int bandCount() const { return static_cast<int>(bands_.size()); }

 private:
  struct Band {
    int firstBin = 0;
    std::vector<float> weights;  // sum to one
  };

  std::vector<Band> bands_;
  float magnitudeScale_ = 1;
  std::vector<float> current_;
  std::vector<float> previous_;
};

}  // namespace eng

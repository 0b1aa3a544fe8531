#pragma once
// An onset function for music of every kind: how much louder each band of a log-spaced filterbank
// got since the frame before, in log units, summed over the bands that rose. Log units make a
// soft note in a loud mix count as much as a loud one alone. Below kGuardTopHz a band is measured
// against the loudest of itself and its two neighbours in the frame before, so a tone that only
// glides or wobbles in pitch (vibrato) reads as no rise.
#include <cstddef>
#include <vector>

namespace eng {

class BandFlux {
 public:
  static constexpr float kLowestHz = 40.0f;
  static constexpr float kHighestHz = 16000.0f;
  static constexpr int kBandsPerOctave = 24;
  // Up to here a band is compared with its neighbourhood. Above it music is mostly noise (hats,
  // cymbals, breath) whose bands flicker, and a neighbour's flicker would hide a soft hit. Measured:
  // 1.5 kHz lets a wide vibrato through, 4 kHz loses soft hats under a snare's tail.
  static constexpr float kGuardTopHz = 3000.0f;
  static constexpr int kLag = 1;  // frames back; 2 or 3 put every onset 5 to 12 ms late  // quarter tones: 12
                                  // lose chord changes a tone apart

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
  std::vector<float> levels_;  // the band levels of the last kLag + 1 frames, a ring
  long frame_ = 0;
  size_t guardedBands_ = 0;  // the bands up to kGuardTopHz, compared with their neighbourhood
};

}  // namespace eng

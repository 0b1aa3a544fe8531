#pragma once
// Magnitude spectrum of a real frame of fixed power-of-two size, for the onset analyser, which
// takes one every 11 ms of a song: the tables are made once, the transform is half as long as the
// frame (the real input packed as complex pairs) and writes into buffers it owns, so a frame
// allocates nothing.
#include <vector>

namespace eng {

class RealFft {
 public:
  // size is a power of two, at least 4.
  explicit RealFft(int size);

  int size() const { return size_; }
  // |X[k]| for k = 0 .. size / 2 of the unscaled forward transform of size samples.
  void Magnitudes(const float* input, float* magnitudes);

 private:
  int size_;
  int half_;
  std::vector<int> reversed_;              // bit-reversed order of half_ points
  std::vector<float> cosine_, sine_;       // per stage of span s: exp(-pi i k / s), k < s
  std::vector<float> postCos_, postSin_;   // exp(-2 pi i k / size_), k <= half_
  std::vector<float> re_, im_;
};

}  // namespace eng

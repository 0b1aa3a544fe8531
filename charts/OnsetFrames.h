#pragma once
// The onset strengths of an analysed clip, frame by frame (frames are 1470 samples apart).
#include <functional>
#include <optional>

namespace eng {
class OnsetAnalyser;
}

struct OnsetFrames {
  int count = 0;
  // None where the frame holds no onset.
  std::function<std::optional<float>(int frame)> strength;

  // Reads the analyser's current analysis; the analyser must outlive the answer.
  static OnsetFrames Of(const eng::OnsetAnalyser& analyser);
};

#pragma once
// Reading the one-bar step patterns of a StyleSheet.
#include <string>

#include "tools/songgen/Score.h"

namespace quor::songgen {

// Character at a step; a pattern shorter than a bar rests for the rest of it.
inline char StepAt(const std::string& pattern, int step) {
  return step >= 0 && step < static_cast<int>(pattern.size()) ? pattern[step] : '.';
}

// Drum step velocity: 'X' accent, 'x' normal, 'o' ghost, anything else none (0).
inline float DrumStepVelocity(char c) {
  switch (c) {
    case 'X':
      return 1.0f;
    case 'x':
      return 0.75f;
    case 'o':
      return 0.4f;
    default:
      return 0.0f;
  }
}

// Steps a note starting at step lasts: itself and the '-' that follow it in the bar.
inline int HeldSteps(const std::string& pattern, int step) {
  int length = 1;
  while (step + length < kStepsPerBar && StepAt(pattern, step + length) == '-') ++length;
  return length;
}

}  // namespace quor::songgen

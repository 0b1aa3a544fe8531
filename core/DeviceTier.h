#pragma once
// The device tier and frame rate chosen at start-up: small-memory devices with a slow CPU run
// the low tier at 30 frames per second.
#include "core/PerformanceLevel.h"

class DeviceTier {
 public:
  static constexpr int kHighFrameRate = 61;
  static constexpr int kLowFrameRate = 30;
  // Memory sizes 1 .. kSmallMemory MB ask for the CPU clock; others keep the high tier.
  static constexpr int kSmallMemory = 2099;
  // A top clock (kHz) at or below this marks a slow CPU.
  static constexpr long kSlowCpuFreq = 1599999;

  struct Choice {
    PerformanceLevel level = PerformanceLevel::High;
    int targetFrameRate = kHighFrameRate;
  };

  // The host activity's top CPU clock; 0 when it cannot be read (a slow CPU for the tier).
  static long GetMaxCpuFreq();
  static Choice CalcMemorySize(int memoryMb);
};

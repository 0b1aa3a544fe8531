/*
 * Picks the start-up tier and frame rate from the memory size and, for small memory, the CPU
 * clock.
 */
#include "core/DeviceTier.h"

#include "engine/device/HostActivity.h"
#include "engine/kernel/Log.h"

long DeviceTier::GetMaxCpuFreq() {
  const std::optional<int> freq = eng::HostActivity::Current().GetMaxCpuFreq();
  if (!freq) {
    eng::Log::Error("getMaxCpuFreq failed: the host activity cannot read the CPU clock");
    return 0;
  }
  return *freq;
}

DeviceTier::Choice DeviceTier::CalcMemorySize(int memoryMb) {
  Choice choice;
  // The clock is read last, only for sizes in range: 2048 MB at 1500000 kHz gives Low and 30.
  if (memoryMb >= 1 && memoryMb <= kSmallMemory && GetMaxCpuFreq() <= kSlowCpuFreq)
    choice = {PerformanceLevel::Low, kLowFrameRate};
  return choice;
}

#pragma once
// A host activity for tests: answers are set by the test, and every call is written to calls()
// under the activity's own operation names ("getMaxCpuFreq", "newclip", "getMusic(2)",
// "vibrate(40)"), so a test can check what was asked and in which order.
#include <deque>
#include <string>
#include <vector>

#include "engine/device/HostActivity.h"

namespace eng {

class FakeHostActivity final : public HostActivity {
 public:
  // ---- script ----
  std::optional<int> maxCpuFreq = 2000000;
  int systemMemorySize = 4096;
  bool hasNotch = false;
  int notchHeight = 0;
  // Answers of GetPermission in turn; the last one repeats. Empty answers Granted.
  std::deque<StoragePermission> permissions;
  // What the next NewClip puts in the list; the list stays empty until NewClip.
  std::vector<std::string> music;

  std::optional<int> GetMaxCpuFreq() override;
  int GetSystemMemorySize() override;
  bool HasNotch() override;
  int GetNotchHeight() override;
  StoragePermission GetPermission() override;
  void RequestPermission() override;
  void NewClip() override;
  int ListCount() override;
  std::string GetMusic(int index) override;
  void Vibrate(long milliseconds) override;
  void CancelVibrate() override;

  // ---- record ----
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<std::string> list_;
  std::vector<std::string> calls_;
};

}  // namespace eng

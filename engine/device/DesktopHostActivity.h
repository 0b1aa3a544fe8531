#pragma once
// The host activity on a desktop: the clock and memory from the kernel's files, a folder of
// music files as the device's music list, and vibrations written to the log and kept, and played
// on a game controller's rumble when the window backend has connected one.
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/device/HostActivity.h"

namespace eng {

class DesktopHostActivity final : public HostActivity {
 public:
  struct Options {
    // Holds cpu0, cpu1, ... each with cpufreq/cpuinfo_max_freq in kHz.
    std::filesystem::path cpuFolder = "/sys/devices/system/cpu";
    std::filesystem::path meminfoFile = "/proc/meminfo";
    // Scanned recursively; permission is granted while it can be read.
    std::filesystem::path musicFolder = DefaultMusicFolder();
    // The permission setting: when given, answered as it is (a test of the refused and the
    // must-ask paths on a desktop).
    std::optional<StoragePermission> permission;
    // Above 0 makes the display report a cut-out of that height, to try layouts that avoid it.
    int notchHeight = 0;
  };

  DesktopHostActivity() : DesktopHostActivity(Options{}) {}
  explicit DesktopHostActivity(Options options) : options_(std::move(options)) {}

  // $XDG_MUSIC_DIR, else $HOME/Music; empty without a home.
  static std::filesystem::path DefaultMusicFolder();
  // The file endings taken as music, lower case with the dot.
  static bool IsMusicFile(const std::filesystem::path& file);

  std::optional<int> GetMaxCpuFreq() override;
  int GetSystemMemorySize() override;
  bool HasNotch() override { return options_.notchHeight > 0; }
  int GetNotchHeight() override { return options_.notchHeight > 0 ? options_.notchHeight : 0; }
  StoragePermission GetPermission() override;
  void RequestPermission() override;
  void NewClip() override;
  int ListCount() override { return static_cast<int>(music_.size()); }
  std::string GetMusic(int index) override;
  void Vibrate(long milliseconds) override;
  void CancelVibrate() override;

  const Options& options() const { return options_; }
  // Every vibration asked for, in milliseconds, oldest first; a cancel adds nothing.
  const std::vector<long>& vibrations() const { return vibrations_; }
  // Where vibrations are felt besides the log: a rumble of that many milliseconds (0 stops it).
  // Process-wide, so that it outlives the activity installed; null removes it.
  static void SetRumble(std::function<void(long milliseconds)> rumble);

 private:
  Options options_;
  std::vector<std::string> music_;
  std::vector<long> vibrations_;
};

}  // namespace eng

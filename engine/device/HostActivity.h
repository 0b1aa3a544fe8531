#pragma once
// The application's host activity: the phone-side component around the game that answers a few
// questions about the device and keeps the list of music files the player may import.
// Every call has a defined answer, so a host that lacks a feature never fails its caller.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

namespace eng {

enum class StoragePermission : int { Refused = -1, MustRequest = 0, Granted = 1 };

class HostActivity {
 public:
  virtual ~HostActivity() = default;

  // Top CPU clock of the device in kHz; empty when it cannot be read.
  virtual std::optional<int> GetMaxCpuFreq() = 0;
  // Memory of the device in MB; 0 when unknown.
  virtual int GetSystemMemorySize() = 0;

  virtual bool HasNotch() = 0;
  // Height of the display cut-out in screen pixels; 0 without one.
  virtual int GetNotchHeight() = 0;

  // Access to the music files.
  virtual StoragePermission GetPermission() = 0;
  // Shows the system's request; nothing waits for the answer.
  virtual void RequestPermission() = 0;

  // Rebuilds the list of music files; ListCount and GetMusic read the list built last.
  virtual void NewClip() = 0;
  virtual int ListCount() = 0;
  // Absolute path of entry index; "" outside 0 .. ListCount() - 1.
  virtual std::string GetMusic(int index) = 0;

  virtual void Vibrate(long milliseconds) = 0;
  virtual void CancelVibrate() = 0;

  // The activity the game runs in: a DesktopHostActivity with its default options until one is
  // installed. Do not keep the reference across a Use.
  static HostActivity& Current();
  // Null installs a fresh desktop activity.
  static void Use(std::unique_ptr<HostActivity> activity);
};

}  // namespace eng

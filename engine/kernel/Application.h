#pragma once
// Facts about the running application: its folders, frame-rate target and focus.
#include <filesystem>
#include <string>

namespace eng {

class Application {
 public:
  // The writable folder for saved records, downloads and imported songs.
  static const std::filesystem::path& persistentDataPath() { return persistentDataPath_; }
  static void SetPersistentDataPath(std::filesystem::path path) { persistentDataPath_ = std::move(path); }
  // The read-only folder of the shipped content.
  static const std::filesystem::path& contentPath() { return contentPath_; }
  static void SetContentPath(std::filesystem::path path) { contentPath_ = std::move(path); }

  // Frames per second the backend aims for; below 1 means as fast as it can.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static bool isFocused() { return isFocused_; }
  static bool isPaused() { return isPaused_; }

  static std::string platform() { return "Linux"; }
  static std::string version() { return "1.0.0"; }
  static std::string identifier() { return "com.quor.game"; }

  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }

 private:
  friend class Engine;
  static inline std::filesystem::path persistentDataPath_;
  static inline std::filesystem::path contentPath_;
  static inline int targetFrameRate_ = -1;
  static inline bool isFocused_ = true;
  static inline bool isPaused_ = false;
  static inline bool quitRequested_ = false;
};

}  // namespace eng

/*
 * Answers device questions on a desktop from system files, the music folder and a rumble handler.
 * NewClip scans the folder into music_, and GetMusic then reads that list by index, so a scan has
 * to come first. GetPermission, unless an option fixes its answer, judges the folder by the same
 * test as NewClip. The rumble handler is shared by all instances, while the list of vibrations
 * belongs to each. Missing data is logged and answered with none, zero or an empty list.
 */
#include "engine/device/DesktopHostActivity.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr int kKilobytesPerMegabyte = 1024;

// An empty file still answers true with empty text: copying no characters marks buffer as failed,
// not in.
bool ReadWholeFile(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Accepts "cpu0" and "cpu12" but not "cpu" alone or "cpufreq", whose tail is not all digits.
bool IsCpuFolderName(const std::string& name) {
  if (name.size() <= 3 || name.compare(0, 3, "cpu") != 0) return false;
  return std::all_of(name.begin() + 3, name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsReadableFolder(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return false;
  // Reading permission lists the names; the execute bit is needed to reach the files behind them.
  return ::access(folder.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

// A variable set to an empty string counts as unset. With neither variable the path is empty,
// which IsReadableFolder refuses.
fs::path DesktopHostActivity::DefaultMusicFolder() {
  if (const char* xdg = std::getenv("XDG_MUSIC_DIR"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Music";
  return {};
}

bool DesktopHostActivity::IsMusicFile(const fs::path& file) {
  static constexpr std::array<std::string_view, 7> kEndings{".mp3", ".ogg", ".wav", ".flac",
                                                            ".m4a", ".aac", ".oga"};
  std::string ending = file.extension().string();
  // Endings match in either case, so "Song.MP3" counts.
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(kEndings.begin(), kEndings.end(), ending) != kEndings.end();
}

// Cores can differ, so the highest readable value wins: 1800000 and 2400000 kHz give 2400000.
// Cores without a usable value are skipped.
std::optional<int> DesktopHostActivity::GetMaxCpuFreq() {
  std::error_code error;
  fs::directory_iterator it(options_.cpuFolder, error);
  if (error) {
    Log::Error("getMaxCpuFreq: cannot list " + options_.cpuFolder.string() + ": " + error.message());
    return std::nullopt;
  }
  std::optional<int> top;
  for (const fs::directory_entry& entry : it) {
    if (!IsCpuFolderName(entry.path().filename().string())) continue;
    std::string text;
    int kilohertz = 0;
    if (!ReadWholeFile(entry.path() / "cpufreq" / "cpuinfo_max_freq", text)) continue;
    if (!Culture::TryParseInt(text, kilohertz)) continue;
    top = std::max(top.value_or(kilohertz), kilohertz);
  }
  if (!top) Log::Error("getMaxCpuFreq: no cpufreq/cpuinfo_max_freq under " + options_.cpuFolder.string());
  return top;
}

int DesktopHostActivity::GetSystemMemorySize() {
  std::ifstream in(options_.meminfoFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    std::string_view rest(line);
    // Nine is the length of "MemTotal:". From "MemTotal: 16384000 kB" the number 16384000 is left
    // once the unit is cut off, and dividing by 1024 gives 16000.
    rest.remove_prefix(9);
    if (const size_t unit = rest.find("kB"); unit != std::string_view::npos) rest = rest.substr(0, unit);
    int64_t kilobytes = 0;
    if (Culture::TryParseLong(rest, kilobytes) && kilobytes > 0)
      return static_cast<int>(
          std::min<int64_t>(kilobytes / kKilobytesPerMegabyte, std::numeric_limits<int>::max()));
    break;
  }
  Log::Error("systemMemorySize: no MemTotal in " + options_.meminfoFile.string());
  return 0;
}

StoragePermission DesktopHostActivity::GetPermission() {
  if (options_.permission) return *options_.permission;
  return IsReadableFolder(options_.musicFolder) ? StoragePermission::Granted : StoragePermission::Refused;
}

void DesktopHostActivity::RequestPermission() {
  Log::Warning("myRequestPersmission: the music folder '" + options_.musicFolder.string() +
               "' cannot be read; there is nothing to ask on the desktop");
}

void DesktopHostActivity::NewClip() {
  // Cleared first, so an unreadable folder leaves an empty list and not the one from the last
  // scan.
  music_.clear();
  if (!IsReadableFolder(options_.musicFolder)) {
    Log::Warning("newclip: the music folder '" + options_.musicFolder.string() + "' cannot be read");
    return;
  }
  std::error_code error;
  // Made absolute so that the stored paths do not depend on the working directory.
  const fs::path root = fs::absolute(options_.musicFolder, error).lexically_normal();
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    // Kept apart from error, so one file whose type cannot be read is passed over without ending
    // the scan.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsMusicFile(it->path())) music_.push_back(it->path().string());
  }
  if (error) Log::Warning("newclip: scan of '" + root.string() + "' stopped early: " + error.message());
  // Folder order is unspecified; sorting gives each index the same file while the folder's
  // contents stay the same.
  std::sort(music_.begin(), music_.end());
}

std::string DesktopHostActivity::GetMusic(int index) {
  if (index < 0 || index >= ListCount()) return "";
  return music_[index];
}

namespace {
// Created on first use, so a handler can be set before any instance exists.
std::function<void(long)>& Rumble() {
  static std::function<void(long)> rumble;
  return rumble;
}
}  // namespace

void DesktopHostActivity::SetRumble(std::function<void(long milliseconds)> rumble) { Rumble() = std::move(rumble); }

void DesktopHostActivity::Vibrate(long milliseconds) {
  vibrations_.push_back(milliseconds);
  Log::Normal("vibrate " + std::to_string(milliseconds) + " ms");
  if (Rumble()) Rumble()(milliseconds);
}

// The handler gets 0 to mean stop; the recorded vibrations stay as they are.
void DesktopHostActivity::CancelVibrate() {
  Log::Normal("vibrate cancel");
  if (Rumble()) Rumble()(0);
}

}  // namespace eng

#pragma once
// The own-song manager: the device music scan, the import of one file (load, length check,
// analysis and chart, saved record, level start), the saved-song list and the cache of generated
// notes. Kept for the whole process.
//
// An import always ends: every failure hides the waiting overlay, clears isLoading and shows a
// toast of its own. It runs on the persistent UI handler, and its last step sits in a scope guard,
// so a stopped routine ends it too. Music files are only read, never moved or deleted.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/tables/SongData.h"
#include "engine/kernel/Routine.h"
#include "services/DIYData.h"

class BasicController;
namespace eng {
class AudioClip;
}

class DIYMgr : public MonoSingleton<DIYMgr> {
  ENG_COMPONENT(DIYMgr)

 public:
  static constexpr float kToastSeconds = 2;
  static constexpr int kRewardConfig = 25;
  static constexpr int kHardConfig = 32;
  static constexpr int kOwnSongScene = 1001;
  static constexpr int kSearchDiyMode = 1;
  // Toast keys.
  static constexpr const char* kAuthorityKey = "diy_authority";
  static constexpr const char* kLoadFailedKey = "diy_delete";
  static constexpr const char* kTooShortKey = "over_30_seconds_1";
  static constexpr const char* kChartFailedKey = "diy_chart_failed";
  // Largest notes file read into the cache.
  static constexpr size_t kMaxNotesBytes = 8u << 20;

  // Where the import reaches windows and the overlay. Empty hooks use the game's own windows.
  struct Hooks {
    std::function<void(bool)> showWaiting;
    std::function<void(int mode)> openSearch;
    std::function<void()> closeSearch;
    std::function<void(std::shared_ptr<const SongData>)> loadLevel;
  };
  static Hooks& hooks();

  std::shared_ptr<eng::AudioClip> audioDIY;
  std::string iosImportPath;
  bool isLoading = false;
  float diyCreateSpeed = 0;
  std::map<std::string, std::string> mDIYAssetsNotes;

  const std::map<std::string, std::string>& ScanDict() const { return scanDict_; }
  // Name -> "file://" path in scan order (the first file of a name wins).
  const std::vector<std::pair<std::string, std::string>>& ScanList() const { return scanList_; }
  void SetScanDict(std::vector<std::pair<std::string, std::string>> entries);

  // The chart generator on this object, made on first use.
  BasicController* diyController();
  // Where the generator writes its charts (BasicController::kNotesFolder).
  static std::filesystem::path DIYNotePath();

  void GetPerMissionScanning();
  void ScanningSongs();
  // Starts an import on the UI handler; ignored while one runs. path is a "file://" address.
  void StartImport(const std::string& path);
  eng::Routine LoadDIYSong(std::string path);

  std::vector<DIYData> GetDIYList() const;
  // The saved songs whose music file still exists, for the home list.
  std::vector<DIYData> GetPlayableDIYList() const;
  void SaveDIYSong(const DIYData& data);
  static int GetDIYSongId(std::string_view name);
  static SongData CreateSongDataFromDIY(const DIYData& data);

  void PreLoadDIY();
  std::optional<std::string> LoadDIY(const std::string& name) const;

  // Null for an empty path; files below path, filtered by lower-case extension (with its dot).
  static std::optional<std::vector<std::string>> GetSpecifyFilesInFolder(const std::string& path,
                                                                         const std::vector<std::string>& extensions,
                                                                         bool exclude);
  static std::string GetFileExtension(const std::string& path);
  std::string GetIosImportSong() const;

 private:
  void ShowWaiting(bool show) const;
  void Toast(const char* key) const;
  friend struct ImportGuard;

  std::map<std::string, std::string> scanDict_;
  std::vector<std::pair<std::string, std::string>> scanList_;
  // The file each cached notes text was read from, as it was then: PreLoadDIY runs before every
  // own song's level and reads again only what changed.
  struct NotesSource {
    std::filesystem::path file;
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const NotesSource&) const = default;
  };
  std::map<std::string, NotesSource> notesSources_;
};

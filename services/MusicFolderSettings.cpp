/*
 * Builds the host options in layers: the "music" section of the settings file first, then the
 * environment variable, so the later one wins. A value that is absent or unusable leaves the
 * option as it was, and a bad value in the file is also logged.
 */
#include "services/MusicFolderSettings.h"

#include <string>

#include "Debuger/GameLog.h"
#include "services/SettingsFile.h"

namespace MusicFolderSettings {

namespace {
constexpr const char* kFolderKey = "musicFolder";
constexpr const char* kPermissionKey = "musicPermission";
constexpr const char* kFolderVariable = "QUOR_MUSIC_DIR";
}  // namespace

eng::DesktopHostActivity::Options Read(const std::filesystem::path& persistentFolder, const Environment& environment) {
  eng::DesktopHostActivity::Options options;
  if (const std::optional<nlohmann::json> json = SettingsFile::Read(persistentFolder, "music")) {
    const std::string source = (persistentFolder / SettingsFile::kName).string();
    if (const auto it = json->find(kFolderKey); it != json->end()) {
      if (it->is_string() && !it->get<std::string>().empty())
        options.musicFolder = it->get<std::string>();
      else
        GameLog::Error(std::string(kFolderKey) + " in " + source + " is not a folder path; the default is kept");
    }
    if (const auto it = json->find(kPermissionKey); it != json->end()) {
      // Anything that is not an integer becomes 2, just outside the accepted -1 to 1, so text or
      // 1.0 ends in the same error as 5 would.
      const int value = it->is_number_integer() ? it->get<int>() : 2;
      if (value >= -1 && value <= 1)
        options.permission = static_cast<eng::StoragePermission>(value);
      else
        GameLog::Error(std::string(kPermissionKey) + " in " + source + " must be -1, 0 or 1");
    }
  }
  // Calling an empty std::function throws, so it is tested first. A variable set to empty text
  // counts as unset.
  if (environment)
    if (std::optional<std::string> folder = environment(kFolderVariable); folder && !folder->empty())
      options.musicFolder = *folder;
  return options;
}

}  // namespace MusicFolderSettings

#include "services/MusicFolderSettings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "Debuger/GameLog.h"
#include "engine/file/FileRead.h"

namespace MusicFolderSettings {

namespace {
constexpr const char* kSettingsFile = "quor.json";
constexpr const char* kFolderKey = "musicFolder";
constexpr const char* kPermissionKey = "musicPermission";
constexpr const char* kFolderVariable = "QUOR_MUSIC_DIR";
constexpr size_t kMaxSettingsBytes = 64 * 1024;
}  // namespace

eng::DesktopHostActivity::Options Read(const std::filesystem::path& persistentFolder, const Environment& environment) {
  eng::DesktopHostActivity::Options options;
  std::string error;
  const std::filesystem::path file = persistentFolder / kSettingsFile;
  std::error_code ec;
  if (!persistentFolder.empty() && std::filesystem::exists(file, ec)) {
    const std::optional<std::string> text = eng::ReadRegularFile(file, kMaxSettingsBytes, error);
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (json.is_object()) {
      if (const auto it = json.find(kFolderKey); it != json.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
          options.musicFolder = it->get<std::string>();
        else
          GameLog::Error(std::string(kFolderKey) + " in " + file.string() + " is not a folder path; the default is kept");
      }
      if (const auto it = json.find(kPermissionKey); it != json.end()) {
        const int value = it->is_number_integer() ? it->get<int>() : 2;
        if (value >= -1 && value <= 1)
          options.permission = static_cast<eng::StoragePermission>(value);
        else
          GameLog::Error(std::string(kPermissionKey) + " in " + file.string() + " must be -1, 0 or 1");
      }
    } else if (text) {
      GameLog::Error(file.string() + " is not a JSON object; its music settings are not used");
    }
  }
  if (environment)
    if (std::optional<std::string> folder = environment(kFolderVariable); folder && !folder->empty())
      options.musicFolder = *folder;
  return options;
}

}  // namespace MusicFolderSettings

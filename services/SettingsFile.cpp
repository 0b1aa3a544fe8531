/*
 * Loads the data folder's settings file as a JSON object, or gives nothing when there is no such
 * object to be had.
 */
#include "services/SettingsFile.h"

#include <string>

#include "Debuger/GameLog.h"
#include "engine/file/FileRead.h"

namespace SettingsFile {

namespace {
constexpr size_t kMaxBytes = 1 << 20;
}  // namespace

std::optional<nlohmann::json> Read(const std::filesystem::path& persistentFolder, std::string_view what) {
  if (persistentFolder.empty()) return std::nullopt;
  const std::filesystem::path file = persistentFolder / kName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string error;
  const std::optional<std::string> text = eng::ReadRegularFile(file, kMaxBytes, error);
  if (!text) return std::nullopt;
  // Exceptions are turned off here, so broken JSON gives a discarded value; that is not an object
  // either and ends in the same branch as a top-level array.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    GameLog::Error(file.string() + " is not a JSON object; its " + std::string(what) + " settings are not used");
    return std::nullopt;
  }
  return json;
}

}  // namespace SettingsFile

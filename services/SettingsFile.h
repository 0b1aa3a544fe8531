#pragma once
// The settings file of the data folder, quor.json: one JSON object, whose keys each service reads
// for itself.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace SettingsFile {

inline constexpr const char* kName = "quor.json";

// The file's object. Nothing for an empty folder, a missing or unreadable file; nothing and an
// error line when it is not a JSON object: then none of what's settings are taken from it.
std::optional<nlohmann::json> Read(const std::filesystem::path& persistentFolder, std::string_view what);

}  // namespace SettingsFile

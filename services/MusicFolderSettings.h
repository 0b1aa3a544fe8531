#pragma once
// Where the desktop looks for the player's music, and the storage permission it answers:
//   quor.json (in the data folder): { "musicFolder": "/home/me/Music", "musicPermission": 1 }
//   $QUOR_MUSIC_DIR overrides the folder.
// Without them: $XDG_MUSIC_DIR or ~/Music, and permission while that folder can be read.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/device/DesktopHostActivity.h"

namespace MusicFolderSettings {

using Environment = std::function<std::optional<std::string>(const char* name)>;

eng::DesktopHostActivity::Options Read(const std::filesystem::path& persistentFolder, const Environment& environment);

}  // namespace MusicFolderSettings

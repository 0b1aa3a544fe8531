#pragma once
// Names the kit shares with the content it reads: file groups, the version index and the cache.
#include <string>
#include <string_view>

namespace Vantrel {

struct KitConst {
  static constexpr std::string_view RES_VER = "-117";
  // Configuration tables and the localisation table.
  static constexpr std::string_view RES_GROUP_CONFIG = "config-117";
  // Notes charts and song audio.
  static constexpr std::string_view RES_GROUP_RES = "resources";
  // Packed asset archives.
  static constexpr std::string_view RES_GROUP = "game-117";
  static constexpr std::string_view RES_GROUP1 = "music";
  // "allver{0}.ver.txt" filled with RES_VER.
  static constexpr std::string_view FILE_VERSION = "allver-117.ver.txt";
  static constexpr std::string_view LIST_SUFFIX = ".ver.txt";
  static constexpr std::string_view CACHE_FOLDER = "vercache";
  static constexpr std::string_view CACHE_INDEX = "vercache.ver.txt";
  static constexpr std::string_view TEMP_SUFFIX = ".temp";

  static std::string GroupListName(std::string_view group) {
    return std::string(group) + std::string(LIST_SUFFIX);
  }
};

}  // namespace Vantrel

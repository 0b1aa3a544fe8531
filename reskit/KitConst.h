#pragma once
// File names of the kit's own: group lists and the download cache. The group names and the index
// name are the game's (core/Const.h).
#include <string>
#include <string_view>

namespace Vantrel {

struct KitConst {
  static constexpr std::string_view LIST_SUFFIX = ".ver.txt";
  static constexpr std::string_view CACHE_FOLDER = "vercache";
  static constexpr std::string_view CACHE_INDEX = "vercache.ver.txt";
  // Appended to a file's name while its download runs.
  static constexpr std::string_view TEMP_SUFFIX = ".temp";

  static std::string GroupListName(std::string_view group) {
    return std::string(group) + std::string(LIST_SUFFIX);
  }
};

}  // namespace Vantrel

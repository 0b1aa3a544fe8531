#pragma once
// Names from version lists and from game code end up as file paths under the cache and shipped
// folders, so each is checked before any file is touched.
#include <string_view>

namespace Vantrel {

// A relative path of '/'-separated segments that stays inside its folder: not empty, no empty,
// "." or ".." segment, no leading '/', and none of '\\', '|', '@', ':' or control characters
// ('|' and '@' are field separators of the lists).
bool IsSafeRelativePath(std::string_view path);

// One safe segment: a group name becomes a folder and a list file name.
bool IsSafeGroupName(std::string_view group);

}  // namespace Vantrel

#pragma once
// Names from outside (server lists, saved records, file names) become paths under a folder; each
// is checked to stay inside it before any file is touched.
#include <string_view>

namespace eng {

struct RelativePathRules {
  bool allowEmpty = false;        // "" names the folder itself
  bool allowDotSegments = false;  // "a/./b" is a/b
  std::string_view forbidden;     // characters refused besides the ones always refused
};

// A relative path of '/'-separated segments that stays inside its folder: no leading '/', no
// empty or ".." segment, no '\\' and no control character (NUL included).
bool IsSafeRelativePath(std::string_view path, const RelativePathRules& rules = {});

// True when the text holds a control character (below 0x20, or 0x7F).
bool HasControlCharacter(std::string_view text);

}  // namespace eng

#pragma once
// Cell splitters for '|'-separated lists.
#include <string>
#include <string_view>
#include <vector>

class TableUtil {
 public:
  // Each part as an integer; 0 for a part that is not one.
  static std::vector<int> IntArray(std::string_view s);
  static std::vector<std::string> StringArray(std::string_view s);
};

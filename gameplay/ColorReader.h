#pragma once
// Reads a scene's colour-theme file: a caption line, then one row per coloured thing:
// name, material colour property, type (1-11), and the colours of sets 0, 1 and 2.
// A colour is RRGGBB (no '#'), or "A-XX" for black with alpha XX/255. Cells are cut at tabs or
// commas and empty cells are dropped. A row that fails is logged and kept with the colours read
// before the failure; a repeated name is logged and the first row kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Color.h"

struct ColorRow {
  static constexpr int kSets = 3;
  std::string name;
  std::string property;
  int type = 0;
  std::vector<eng::Color> colorList;  // may hold fewer than kSets colours after an error
  // Per set, (next set - this set) spread over the steps of a gradual change.
  std::vector<eng::Color> deltaColor;
  bool HasSet(int set) const { return set >= 0 && set < static_cast<int>(colorList.size()); }
};

class ColorReader {
 public:
  static constexpr int kChangeSteps = 9;  // round(0.3 / 0.033333335)
  static std::vector<ColorRow> Read(std::string_view text);
  // RRGGBB or A-XX; "\r" removed first; nothing for a bad cell.
  static std::optional<eng::Color> ParseColor(std::string cell);
};

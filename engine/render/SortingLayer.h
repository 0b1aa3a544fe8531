#pragma once
// The drawing layers, lowest first. Canvases and renderers name one; draw order sorts by its index
// before the sorting order.
#include <array>
#include <string_view>

namespace eng {

class SortingLayer {
 public:
  static constexpr std::array<std::string_view, 6> kNames = {"Default",    "SubWindow", "Popup",
                                                             "MessageBox", "Common",    "Guide"};
  static constexpr std::string_view kDefault = kNames[0];

  static constexpr int count() { return static_cast<int>(kNames.size()); }
  // -1 for a name that is not a layer (names match exactly).
  static int IndexOf(std::string_view name);
  // Draw position of a layer name: unknown names draw on the default layer, as the engine does.
  static int DrawIndexOf(std::string_view name) { return IndexOf(name) < 0 ? 0 : IndexOf(name); }
  // "" outside 0..count()-1.
  static std::string_view NameOf(int index);
  static bool IsValid(std::string_view name) { return IndexOf(name) >= 0; }
};

}  // namespace eng

#pragma once
// Colour markup in label text: "<color=#RRGGBB>" or "<color=#RRGGBBAA>" up to "</color>", nested,
// tag names in any letter case. A tag without its partner, or any other tag, is ordinary text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Color.h"

namespace eng {

struct RichSpan {
  std::string text;
  std::optional<Color> color;  // none: the label's own colour
  bool operator==(const RichSpan&) const = default;
};

// Consecutive text of one colour per span; an empty text gives no spans.
std::vector<RichSpan> ParseRichText(std::string_view text);
// The text as drawn, without the markup.
std::string StripRichText(std::string_view text);

}  // namespace eng

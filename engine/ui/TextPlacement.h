#pragma once
// Laid-out text placed in a box, split into pieces of one font and one markup colour, ready to draw.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/Rect.h"
#include "engine/text/TextLayout.h"

namespace eng {

// A piece of one line drawn in one font and one colour.
struct TextPiece {
  std::shared_ptr<Font> font;
  std::u32string text;
  Vector2 topLeft;  // in the box's units
  float width = 0;
  std::optional<Color> markupColor;  // none: the label's colour; the label's alpha applies to both
};

struct TextBox {
  Rect rect;
  float alignX = 0;        // 0 left, 0.5 centre, 1 right
  float alignFromTop = 0;  // 0 top, 0.5 middle, 1 bottom
  bool truncate = false;   // drop the lines that do not fit the box's height
};

// source is the label's text as written (markup included when richText), whose displayed code
// points the layout holds.
std::vector<TextPiece> PlaceText(const TextLayout& layout, const std::string& source, bool richText,
                                 const TextBox& box, int fontSize);

}  // namespace eng

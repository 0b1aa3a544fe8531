#pragma once
// Bidi reordering and Arabic shaping for the localisation layer. The renderer draws code points in
// the order it is given, so text reaches it already shaped and in visual order: shape first (joining
// depends on logical neighbours), then reorder each line.
#include <string>
#include <string_view>

namespace eng {

enum class BaseDirection {
  LeftToRight,
  RightToLeft,
  // From the first strong character; left to right when there is none.
  Auto,
};

// One line, logical to visual order (left to right on screen). Mirrored characters in right-to-left
// runs are swapped for their mirror ("(" shows as ")"). Direction marks stay in the text; the font
// chain does not draw them.
std::u32string LogicalToVisual(std::u32string_view line, BaseDirection direction);
std::string LogicalToVisual(std::string_view line, BaseDirection direction);

// Each "\n"-separated line reordered on its own (with Auto, each finds its own direction, as
// paragraphs do); the lines keep their order.
std::string LogicalToVisualLines(std::string_view text, BaseDirection direction);

// Arabic letters to their presentation forms (isolated, initial, medial, final) by their joining
// with their neighbours, with the mandatory lam-alef ligatures. Logical order in and out; other
// scripts pass through unchanged.
std::u32string ArabicShaping(std::u32string_view text);
std::string ArabicShaping(std::string_view text);

}  // namespace eng

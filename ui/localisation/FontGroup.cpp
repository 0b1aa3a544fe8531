/*
 * Looks up a font name by style, first forcing the index into the array's range.
 */
#include "ui/localisation/FontGroup.h"

const std::string& FontGroup::GetFont(int style) const {
  const int used = style >= 0 && style < kStyleCount ? style : kStyleCount - 1;
  return Fonts[static_cast<size_t>(used)];
}

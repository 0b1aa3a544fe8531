#pragma once
// A font and an interface language: the key under which the font check remembers its answer.
#include <compare>
#include <string>

struct FontLanguagePair {
  std::string font;
  std::string language;

  auto operator<=>(const FontLanguagePair&) const = default;
};

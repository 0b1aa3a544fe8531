/*
 * Compares the name, case included, with the text of each value from 0 through Unknown; no match
 * gives nullopt.
 */
#include "ui/localisation/SystemLanguageName.h"

std::optional<eng::SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(eng::SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<eng::SystemLanguage>(i);
    if (eng::ToString(language) == name) return language;
  }
  return std::nullopt;
}

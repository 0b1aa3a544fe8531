#pragma once
// Gradients by style for the theme of the screens. Nothing in the game reads them yet, and no
// theme asset ships: the lists start empty and are filled by whoever provides the themes.
#include <optional>
#include <vector>

#include "engine/kernel/Signal.h"
#include "engine/render/Gradient.h"

struct ThemeData {
  int index = 0;
  eng::Gradient gradient;
};

class ThemeManager {
 public:
  static ThemeManager& Instance();

  std::vector<ThemeData> ThemeList;
  std::vector<ThemeData> TopList;
  std::vector<ThemeData> BackList;
  eng::Signal<> OnThemeChangeHandler;

  // None when style is negative or past the list.
  const ThemeData* GetTheme(int style) const { return At(ThemeList, style); }
  const ThemeData* GetTopTheme(int style) const { return At(TopList, style); }
  const ThemeData* GetBackTheme(int style) const { return At(BackList, style); }
  void ChangeTheme() { OnThemeChangeHandler.Invoke(); }
  void Init() {}

 private:
  static const ThemeData* At(const std::vector<ThemeData>& list, int style) {
    return style >= 0 && style < static_cast<int>(list.size()) ? &list[static_cast<size_t>(style)] : nullptr;
  }
};

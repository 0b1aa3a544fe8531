#pragma once
// Run-wide facts about the player's device and language.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DataManager {
 public:
  // Default music offset in seconds (the default of the record "MusicOffset").
  static constexpr float musicTime = 0.04f;

  // The stored choice "Language"; else the device's language when the language table supports
  // it ("ChineseSimplified" for any Chinese); else "English".
  static std::string Language();
  static void SetLanguage(std::string_view language);

  // Country code of the device's locale; "Error" when it cannot be read.
  static std::string GetISOCountry();

  // The screen's diagonal is 7 inches or more (logged at error level, as the device report reads it).
  static bool GetIsPadByPlatform();
  static constexpr float kPadDiagonalInches = 7;

  // One-time analytics flags kept straight in the settings store (default 0).
  static int EventFirstPlay();
  static void SetEventFirstPlay(int value);
  static int EventFirstShowAdiSuccess();
  static void SetEventFirstShowAdiSuccess(int value);
  static int EventFirstShowAdvSuccess();
  static void SetEventFirstShowAdvSuccess(int value);

  // The language names the language table supports; null until it has loaded.
  static inline std::function<const std::vector<std::string>*()> supportedLanguages;
};

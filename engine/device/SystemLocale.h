#pragma once
// The language and region the device is set to. On the desktop they come from the POSIX locale
// variables, the first set of LC_ALL, LC_MESSAGES and LANG ("pt_BR.UTF-8": Portuguese, "BR").
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/SystemLanguage.h"

namespace eng {

struct LocaleFacts {
  SystemLanguage language = SystemLanguage::English;
  // Upper-case region code, "" when the locale names none; empty optional when the region
  // could not be read.
  std::optional<std::string> country = std::string();
};

class SystemLocale {
 public:
  static SystemLanguage Language() { return Current().language; }
  static std::optional<std::string> Country() { return Current().country; }
  static LocaleFacts Current();

  // "ll[_CC][.codeset][@modifier]"; "", "C" and "POSIX" are English without a region. An
  // unknown language is Unknown; a region that is neither two letters nor three digits is
  // unreadable.
  static LocaleFacts Parse(std::string_view posixName);

  // Tests fix what the device reports until ResetForTest.
  static void SetForTest(LocaleFacts facts);
  static void ResetForTest();
};

}  // namespace eng

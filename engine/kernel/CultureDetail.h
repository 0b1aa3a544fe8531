#pragma once
// Pieces of the culture module shared by its source files; not for use outside Culture.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/kernel/DateTime.h"

namespace eng::culture {

inline bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
inline char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string_view TrimWhite(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Number text (CultureNumbers.cpp). The Format functions append to `out` and answer false for
// a format specifier the type does not know.
bool ParseInteger(std::string_view text, int& result);
bool ParseInteger(std::string_view text, int64_t& result);
bool ParseFloating(std::string_view text, float& result);
bool ParseFloating(std::string_view text, double& result);
bool FormatInteger(std::string& out, bool negative, uint64_t magnitude, int bits, std::string_view format);
bool FormatFloating(std::string& out, float value, std::string_view format);
bool FormatFloating(std::string& out, double value, std::string_view format);

// Date and time-span text (CultureDates.cpp).
bool ParseDate(std::string_view text, DateTime& result);
bool FormatDate(std::string& out, const DateTime& value, std::string_view format);
bool FormatTimeSpan(std::string& out, TimeSpan span, std::string_view format);

}  // namespace eng::culture

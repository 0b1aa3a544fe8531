#pragma once
// The game's one culture, en-US, for every number and date written as text or read from text.
// It never reads or changes std::locale or the C locale, so results do not depend on the machine.
//
// Number text accepted (ws = space \t \n \v \f \r; digits are ASCII 0-9; nothing else is
// accepted, so hex, inner blanks, "1e", "1.2.3", "--1" and "" are rejected):
//   int, long      [ws] [+|-] digits [ws]                       outside the type's range: rejected
//   float, double  [ws] [+|-] mantissa [(e|E) [+|-] digits] [ws]
//                  mantissa: digits [.[digits]] or .digits, with commas allowed anywhere after the
//                  first digit and before the point, group sizes unchecked ("1,2,3" is 123, "1," is 1)
//                  or [ws] [+|-] Infinity | ∞ | NaN [ws] in any letter case ("-NaN" is NaN)
//                  correctly rounded to the nearest value; too large gives +-Infinity, too small +-0
//
// Number text written: integers in plain digits with '-'; float and double the shortest text that
// reads back to the same value, in "1E+17" / "1E-05" style from 1e17 (float: 1e9) up and below
// 0.0001; "Infinity", "-Infinity", "NaN"; negative zero as "-0" (and "-0.00").
// Format specifiers: standard D X (integers only), E F G N P, R (floating only), with an optional
// precision 0-99 (no currency C), and custom patterns of 0 # . , % ‰ E+0 'text' \c with up to
// three ; sections. Dates: standard d D f F g G m M o O s t T u y Y and custom patterns (yyyy MM
// dd HH hh mm ss fff FFF tt ddd MMMM z K ...). Time spans: c (the default), g, G.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/kernel/DateTime.h"

namespace eng {

// One argument of a composite format. Built from the value itself; objects with a
// `std::string ToString() const` are converted to text when the argument is built.
class FormatArg {
 public:
  struct Int {
    int64_t value;
    int bits;  // width of the type, for negative values written in hexadecimal
  };
  using Value = std::variant<Int, uint64_t, float, double, bool, std::string, DateTime, TimeSpan>;

  template <typename T>
  requires std::integral<T> FormatArg(T value) : value_(Make(value)) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const std::string& text) : value_(text) {}
  FormatArg(const DateTime& value) : value_(value) {}
  FormatArg(TimeSpan value) : value_(value) {}
  template <typename T>
  requires requires(const T& object) {
    { object.ToString() } -> std::convertible_to<std::string>;
  }
  FormatArg(const T& object) : value_(std::string(object.ToString())) {}

  const Value& Get() const { return value_; }

 private:
  template <typename T>
  static Value Make(T value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value;
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t>) {
      return std::string(1, static_cast<char>(value));
    } else if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
      return static_cast<uint64_t>(value);
    } else {
      return Int{static_cast<int64_t>(value), static_cast<int>(sizeof(T) * 8)};
    }
  }

  Value value_;
};

class Culture {
 public:
  // Parsing. The Try forms answer whether the whole text is a number of the type and set
  // `result` (to 0 when it is not); the plain forms log the rejected text and answer 0.
  static bool TryParseInt(std::string_view text, int& result);
  static bool TryParseLong(std::string_view text, int64_t& result);
  static bool TryParseFloat(std::string_view text, float& result);
  static bool TryParseDouble(std::string_view text, double& result);
  static int ParseInt(std::string_view text);
  static int64_t ParseLong(std::string_view text);
  static float ParseFloat(std::string_view text);
  static double ParseDouble(std::string_view text);

  // Date text accepted, with any letter case and surrounding ws:
  //   M/d/yyyy or M/d/yy (00-49 are 20xx) or yyyy-M-d, then optionally a blank or 'T' and
  //   H:mm[:ss[.fraction]] with an optional AM or PM (then H is 0-12; 12 AM is midnight).
  // One- or two-digit month, day and time fields; the fraction is kept to the millisecond.
  // The result has the unspecified kind.
  static bool TryParseDateTime(std::string_view text, DateTime& result);

  // Text of one value, as ToString() would give it: True/False for bools, "G" for dates.
  static std::string ToString(const FormatArg& value);
  // With a format specifier; an unknown one logs an error and answers "".
  static std::string ToString(const FormatArg& value, std::string_view format);
  // False for a format specifier that the value's type does not know.
  static bool TryToString(const FormatArg& value, std::string_view format, std::string& result);

  // "12/17/2026" and "12/17/2026 3:04:05 PM".
  static std::string ShortDate(const DateTime& value) { return ToString(value, "d"); }
  static std::string GeneralDate(const DateTime& value) { return ToString(value, "G"); }

  // Composite format: "{index[,width][:format]}" items, "{{" and "}}" for braces. Answers
  // false, with `result` empty, when an item is malformed, names a missing argument or has a
  // format its argument does not know. Arguments that no item names are ignored.
  static bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& result);
  // The same, logging a mismatch and answering "" for it.
  static std::string FormatList(std::string_view format, std::span<const FormatArg> args);
  template <typename... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
  }
};

}  // namespace eng

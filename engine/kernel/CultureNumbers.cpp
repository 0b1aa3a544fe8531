// Number text of the en-US culture: parsing, standard format specifiers and custom patterns.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/kernel/CultureDetail.h"

namespace eng::culture {
namespace {

constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kInfinitySign = "\xE2\x88\x9E";  // ∞
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // ‰

// ---- parsing numbers

template <typename T>
bool ParseIntegerText(std::string_view text, T& result) {
  using U = std::make_unsigned_t<T>;
  // Cleared before any check, so a refused text leaves 0.
  result = 0;
  std::string_view s = TrimWhite(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  // The negative side reaches one further: for int the limit is 2147483648 with a minus and
  // 2147483647 without. Counting in the unsigned type makes room for both.
  const U limit = negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1
                           : static_cast<U>(std::numeric_limits<T>::max());
  U value = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    const U digit = static_cast<U>(c - '0');
    // Tests value * 10 + digit against the limit without computing it, as it could wrap. For int
    // at 214748364, digit 7 passes because (2147483647 - 7) / 10 is 214748364; digit 8 gives
    // 214748363 and is refused.
    if (value > (limit - digit) / 10) return false;
    value = static_cast<U>(value * 10 + digit);
  }
  // Unsigned negation also covers the lowest value: 2147483648 wraps to itself and converts to
  // -2147483648.
  result = negative ? static_cast<T>(U{0} - value) : static_cast<T>(value);
  return true;
}

// Infinity, ∞ and NaN, each with an optional sign.
template <typename T>
bool ParseSpecialFloating(std::string_view s, T& result) {
  // Gets the whole trimmed text and reads the sign again, since the caller falls back to this
  // after giving up on its own reading.
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (EqualsIgnoreCase(s, kNaN)) {
    result = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  // Letter case is ignored for the word; the sign ∞ has no case and is compared byte for byte.
  if (EqualsIgnoreCase(s, kInfinity) || s == kInfinitySign) {
    result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return true;
  }
  return false;
}

// Rewrites the text into the form std::from_chars takes, without a plus sign or commas, then
// converts that. "+1,234.5e+2" becomes "1234.5e2" and gives 123450. Anything left unread sends the
// text to ParseSpecialFloating, which accepts only the named values.
template <typename T>
bool ParseFloatingText(std::string_view text, T& result) {
  result = 0;
  const std::string_view s = TrimWhite(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  // The mantissa without its commas, as std::from_chars reads it.
  std::string plain = negative ? "-" : "";
  bool anyDigit = false, point = false, significant = false;
  int integerDigits = 0, leadingFractionZeros = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      anyDigit = true;
      plain += c;
      // These counts serve only to judge a result out of range. "00120.5" has 3 integer digits, as
      // leading zeros do not count; "0.00012" has 3 leading fraction zeros.
      if (c != '0') significant = true;
      if (!point && significant) ++integerDigits;
      if (point && !significant) ++leadingFractionZeros;
    } else if (c == '.' && !point) {
      point = true;
      plain += c;
    } else if (c == ',' && anyDigit && !point) {
      continue;
    } else {
      // A second point, or a comma before the first digit or after the point, ends the mantissa
      // here and so leads to a refusal.
      break;
    }
  }
  if (!anyDigit) return ParseSpecialFloating(s, result);

  int exponent = 0;
  // An 'e' with no digits after it leaves i on the 'e', so "1e" fails the end check below.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
    if (j < s.size() && IsDigit(s[j])) {
      // Saturates far beyond any finite result; the value is then 0 or infinite anyway.
      for (; j < s.size() && IsDigit(s[j]); ++j) exponent = std::min(exponent * 10 + (s[j] - '0'), 100000000);
      if (negativeExponent) exponent = -exponent;
      i = j;
      plain += 'e';
      plain += std::to_string(exponent);
    }
  }
  if (i != s.size()) return ParseSpecialFloating(s, result);

  T value{};
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // from_chars leaves the value unset in this case. "1e400" has magnitude 1 + 400 and becomes
  // infinity; "0.001e-400" has -2 - 400 and becomes 0.
  if (error == std::errc::result_out_of_range) {
    // The decimal exponent of the leading digit tells an overflow from an underflow.
    const long magnitude =
        static_cast<long>(integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
    value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T{0};
    // Negating a zero gives -0, so the sign survives an underflow.
    if (negative) value = -value;
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return false;
  }
  result = value;
  return true;
}

// ---- number digits

// A decimal number as 0.d1d2d3... x 10^scale; no leading or trailing zero digits, none for 0.
struct Digits {
  // 120 is held as "12" with scale 3, 0.05 as "5" with scale -1, and zero as an empty text with
  // scale 0.
  std::string d;
  int scale = 0;
  bool negative = false;
  // Floating values keep their sign when they round to zero ("-0.00").
  bool floating = false;
};

// The scale stays as it is, because the digits follow the point and zeros at their end carry no
// value. An emptied number must go back to scale 0, which the writers below take as zero.
void StripTrailingZeros(Digits& n) {
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  if (n.d.empty()) n.scale = 0;
}

Digits IntegerDigits(bool negative, uint64_t magnitude) {
  Digits n;
  // An integer zero has no sign; only floating values can be written as "-0".
  n.negative = negative && magnitude != 0;
  if (magnitude == 0) return n;
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  n.d.assign(buffer, end);
  // Taken before the zeros go: 1200 has scale 4 and then keeps only "12".
  n.scale = static_cast<int>(n.d.size());
  StripTrailingZeros(n);
  return n;
}

// Reads std::to_chars scientific output "d.ddde+XX".
Digits FromScientificText(std::string_view text, bool negative) {
  // The sign comes in separately because the callers print the absolute value.
  Digits n;
  n.negative = negative;
  n.floating = true;
  const size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (IsDigit(c)) n.d += c;
  int exponent = 0;
  // std::from_chars does not accept a leading '+', so it is stepped over; a '-' is read as part of
  // the number.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  const size_t lead = n.d.find_first_not_of('0');
  n.d = lead == std::string::npos ? std::string() : n.d.substr(lead);
  // The text has one digit before its point and Digits has none, hence the 1: "1.25e+03" becomes
  // "125" with scale 4.
  n.scale = exponent + 1;
  StripTrailingZeros(n);
  return n;
}

// Room for every digit of the largest double with 99 decimals.
constexpr size_t kDigitBuffer = 512;

// With no precision given, std::to_chars writes the fewest digits that read back as the same T, so
// a float must not be widened to double first. signbit also sees the sign of -0.0, which a
// comparison with 0 would miss.
template <typename T>
Digits ShortestDigits(T value) {
  char buffer[kDigitBuffer];
  const auto end =
      std::to_chars(buffer, buffer + kDigitBuffer, std::fabs(value), std::chars_format::scientific).ptr;
  return FromScientificText(std::string_view(buffer, end - buffer), std::signbit(value));
}

// Correctly rounded to `count` significant digits (ties to even on the exact binary value).
template <typename T>
Digits SignificantDigits(T value, int count) {
  // The precision passed on counts the digits after the point and one stands before it, hence
  // count - 1; count must be at least 1.
  char buffer[kDigitBuffer];
  const auto end =
      std::to_chars(buffer, buffer + kDigitBuffer, std::fabs(value), std::chars_format::scientific, count - 1)
          .ptr;
  return FromScientificText(std::string_view(buffer, end - buffer), std::signbit(value));
}

// Correctly rounded to `decimals` places after the point.
template <typename T>
Digits FixedDigits(T value, int decimals) {
  // 0.05 with two decimals is printed as "0.05". Joined without the point that is "005", whose
  // first non-zero digit is at 2, so the scale is 1 - 2 = -1 and the digits are "5".
  char buffer[kDigitBuffer];
  const auto end =
      std::to_chars(buffer, buffer + kDigitBuffer, std::fabs(value), std::chars_format::fixed, decimals).ptr;
  const std::string_view text(buffer, end - buffer);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string all(whole);
  if (point != std::string_view::npos) all += text.substr(point + 1);
  Digits n;
  n.negative = std::signbit(value);
  n.floating = true;
  const size_t lead = all.find_first_not_of('0');
  // All digits rounded away: the result has no digits but keeps its sign, which gives texts such
  // as "-0.00".
  if (lead == std::string::npos) return n;
  n.d = all.substr(lead);
  n.scale = static_cast<int>(whole.size()) - static_cast<int>(lead);
  StripTrailingZeros(n);
  return n;
}

// Cuts the digits at `pos` digits from the start; integers and custom patterns round half up,
// floating digits of standard formats arrive already rounded.
void RoundDigits(Digits& n, int pos, bool halfUp) {
  // A cut outside the digits never rounds up. Past the end there is nothing to drop, and before
  // the start the number is less than a tenth of the last kept place.
  int i = std::clamp(pos, 0, static_cast<int>(n.d.size()));
  // A carry runs back over nines. 9.96 is "996" with scale 1; cut at 2, the 6 rounds up, both
  // nines fall away, and "1" with scale 2 means 10.
  if (i == pos && halfUp && i < static_cast<int>(n.d.size()) && n.d[i] >= '5') {
    while (i > 0 && n.d[i - 1] == '9') --i;
    if (i > 0) {
      ++n.d[i - 1];
    } else {
      // The carry went past the first digit, so the number is now the next power of ten.
      ++n.scale;
      n.d = "1";
      i = 1;
    }
  } else {
    while (i > 0 && n.d[i - 1] == '0') --i;
  }
  // Digits after i are dropped in both branches, so the result again ends in a non-zero digit or
  // is empty.
  n.d.resize(i);
  if (i == 0) {
    // An integer that rounds to zero loses its minus here, while a floating value keeps it.
    if (!n.floating) n.negative = false;
    n.scale = 0;
  }
}

// minDigits pads the number alone, not its sign: 5 with minDigits 2 and positiveSign gives "E+05".
// A negative value shows its minus in either case.
void AppendExponent(std::string& out, int value, char symbol, int minDigits, bool positiveSign) {
  out += symbol;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

void InsertGroupSeparators(std::string& integerPart) {
  // Works from the right, so positions still to come are not shifted: "1234567" becomes "1234,567"
  // and then "1,234,567".
  for (int at = static_cast<int>(integerPart.size()) - 3; at > 0; at -= 3) integerPart.insert(at, ",");
}

// Expects digits already cut to `decimals` places, since what does not fit is left out without
// rounding. "5" with scale -1 and three decimals gives "0.", one zero from the scale, the 5 and
// one filler zero: "0.050".
void AppendFixed(std::string& out, const Digits& n, int decimals, bool grouped) {
  const int len = static_cast<int>(n.d.size());
  int next = 0;
  if (n.scale > 0) {
    std::string whole;
    // The scale can exceed the stored digits because trailing zeros were stripped: "12" with scale
    // 4 writes "1200".
    for (int i = 0; i < n.scale; ++i) whole += i < len ? n.d[i] : '0';
    next = std::min(n.scale, len);
    if (grouped) InsertGroupSeparators(whole);
    out += whole;
  } else {
    out += '0';
  }
  if (decimals <= 0) return;
  out += '.';
  if (n.scale < 0) {
    // Limited to the decimals asked for, so a very small number cannot write more places than
    // that.
    const int zeros = std::min(-n.scale, decimals);
    out.append(zeros, '0');
    decimals -= zeros;
  }
  for (; decimals > 0; --decimals) out += next < len ? n.d[next++] : '0';
}

// Plain notation while the point stays within maxDigits places of the first digit (and at most
// 3 zeros follow it), scientific beyond.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char exponentSymbol) {
  const int len = static_cast<int>(n.d.size());
  int pos = n.scale;
  // 0.000123 has scale -3 and stays plain; 0.0000123 has scale -4 and becomes "1.23E-05". With
  // maxDigits 17, 1e16 (scale 17) is plain and 1e17 (scale 18) is "1E+17".
  const bool scientific = pos > maxDigits || pos < -3;
  if (scientific) pos = 1;
  int next = 0;
  if (pos > 0) {
    for (; pos > 0; --pos) out += next < len ? n.d[next++] : '0';
  } else {
    out += '0';
  }
  // The point is written only when digits remain or zeros must come before them, so whole numbers
  // end without one. After the loop above pos is 0.
  if (next < len || pos < 0) {
    out += '.';
    for (; pos < 0; ++pos) out += '0';
    out.append(n.d, next);
  }
  if (scientific) AppendExponent(out, n.scale - 1, exponentSymbol, 2, true);
}

// digitCount includes the digit before the point: "125" with scale 4 and digitCount 3 gives
// "1.25E+003". Missing digits are filled with zeros.
void AppendScientific(std::string& out, const Digits& n, int digitCount, char exponentSymbol) {
  const int len = static_cast<int>(n.d.size());
  out += len > 0 ? n.d[0] : '0';
  if (digitCount != 1) out += '.';
  for (int i = 1; i < digitCount; ++i) out += i < len ? n.d[i] : '0';
  // Zero has scale 0, which would otherwise show an exponent of -1.
  AppendExponent(out, len == 0 ? 0 : n.scale - 1, exponentSymbol, 3, true);
}

// ---- standard number formats

constexpr int kDefaultDecimals = 2;        // F, N, P
constexpr int kDefaultExponentDigits = 6;  // E
constexpr int kMaxPrecision = 99;

enum class FormatKind { Standard, Custom, Invalid };

// A letter followed only by digits is a standard specifier; anything else is a custom pattern.
FormatKind ClassifyNumberFormat(std::string_view format, char& symbol, int& precision) {
  symbol = 'G';
  // -1 stands for "no precision given", which callers must tell apart from an explicit 0.
  precision = -1;
  if (format.empty()) return FormatKind::Standard;
  const char first = format.front();
  if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return FormatKind::Custom;
  const std::string_view rest = format.substr(1);
  // "D5" is standard while "D5x" is a custom pattern.
  if (!std::all_of(rest.begin(), rest.end(), IsDigit)) return FormatKind::Custom;
  symbol = first;
  if (rest.empty()) return FormatKind::Standard;
  const size_t lead = rest.find_first_not_of('0');
  // Leading zeros do not count, so "F007" means 7 and "F100" is invalid. This also keeps the
  // number small enough for an int before it is read.
  if (lead != std::string_view::npos && rest.size() - lead > 2) return FormatKind::Invalid;
  precision = 0;
  std::from_chars(rest.data(), rest.data() + rest.size(), precision);
  return precision <= kMaxPrecision ? FormatKind::Standard : FormatKind::Invalid;
}

char ExponentSymbol(char symbol) {
  return symbol >= 'a' ? 'e' : 'E';
}

// F N E P G over digits that are exact (integers, halfUp) or already rounded (floating).
bool AppendStandard(std::string& out, Digits n, char symbol, int precision, bool halfUp) {
  switch (Lower(symbol)) {
    case 'f':
    case 'n': {
      if (precision < 0) precision = kDefaultDecimals;
      // RoundDigits counts from the first digit, so the places before the point (n.scale) are
      // added to the decimals.
      RoundDigits(n, n.scale + precision, halfUp);
      if (n.negative) out += '-';
      AppendFixed(out, n, precision, Lower(symbol) == 'n');
      return true;
    }
    case 'e': {
      // One more digit than the precision, for the one before the point. The integer 1235 under E2
      // keeps three digits, rounds half up and gives "1.24E+003".
      const int count = (precision < 0 ? kDefaultExponentDigits : precision) + 1;
      RoundDigits(n, count, halfUp);
      if (n.negative) out += '-';
      AppendScientific(out, n, count, ExponentSymbol(symbol));
      return true;
    }
    case 'p': {
      if (precision < 0) precision = kDefaultDecimals;
      // Multiplies by 100 by moving the point: 0.256 goes from scale 0 to 2 and prints as
      // "25.60%". For zero, RoundDigits puts the scale back to 0.
      n.scale += 2;
      RoundDigits(n, n.scale + precision, halfUp);
      if (n.negative) out += '-';
      AppendFixed(out, n, precision, true);
      out += '%';
      return true;
    }
    case 'g': {
      // Needs a precision of at least 1; the callers replace a missing or zero one before they
      // come here.
      RoundDigits(n, precision, halfUp);
      if (n.negative) out += '-';
      AppendGeneral(out, n, precision, ExponentSymbol(symbol));
      return true;
    }
    default:
      return false;
  }
}

// Declared ahead because the integer and the floating formatter both hand their custom patterns to
// it.
bool AppendCustom(std::string& out, Digits n, std::string_view format);

bool FormatIntegerText(std::string& out, bool negative, uint64_t magnitude, int bits,
                       std::string_view format) {
  char symbol;
  int precision;
  const FormatKind kind = ClassifyNumberFormat(format, symbol, precision);
  if (kind == FormatKind::Invalid) return false;
  if (kind == FormatKind::Custom) return AppendCustom(out, IntegerDigits(negative, magnitude), format);
  switch (Lower(symbol)) {
    case 'g':
      // Plain G and G0 write an integer in full, never in scientific form.
      if (precision < 1) {
        if (negative) out += '-';
        out += std::to_string(magnitude);
        return true;
      }
      return AppendStandard(out, IntegerDigits(negative, magnitude), symbol, precision, true);
    case 'd': {
      const std::string digits = std::to_string(magnitude);
      if (negative) out += '-';
      // Precision counts digits and not the sign, so -5 under D3 is "-005".
      if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
      out += digits;
      return true;
    }
    case 'x': {
      // Rebuilds the two's complement pattern and cuts it to the width of the type: -1 is "FFFF"
      // for 16 bits and "FFFFFFFF" for 32. The mask is skipped at 64 because shifting by the full
      // width is undefined.
      uint64_t raw = negative ? ~magnitude + 1 : magnitude;
      if (bits < 64) raw &= (uint64_t{1} << bits) - 1;
      char buffer[20];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, raw, 16).ptr;
      std::string digits(buffer, end);
      if (symbol == 'X')
        std::transform(digits.begin(), digits.end(), digits.begin(),
                       [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
      if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
      out += digits;
      return true;
    }
    default:
      // E, F, N and P are handled there; letters that do not apply to integers, such as R, are
      // refused there.
      return AppendStandard(out, IntegerDigits(negative, magnitude), symbol, precision, true);
  }
}

template <typename T>
bool FormatFloatingText(std::string& out, T value, std::string_view format) {
  // Shortest text that still reads back as the same float or double.
  constexpr int kRoundTripDigits = std::is_same_v<T, float> ? 9 : 17;
  // Custom patterns see this many significant digits.
  constexpr int kCustomDigits = std::is_same_v<T, float> ? 7 : 15;
  // NaN and the infinities are settled before the specifier is looked at, so they accept one that
  // is otherwise unknown.
  if (std::isnan(value)) {
    out += kNaN;
    return true;
  }
  if (std::isinf(value)) {
    if (value < 0) out += '-';
    out += kInfinity;
    return true;
  }
  char symbol;
  int precision;
  const FormatKind kind = ClassifyNumberFormat(format, symbol, precision);
  if (kind == FormatKind::Invalid) return false;
  // The digits are limited before the pattern sees them, so 0.1f, stored as slightly more than
  // 0.1, enters as just "1" with scale 0.
  if (kind == FormatKind::Custom) return AppendCustom(out, SignificantDigits(value, kCustomDigits), format);
  const char lower = Lower(symbol);
  // R ignores its precision, and G0 means the same as G.
  if (lower == 'r' || (lower == 'g' && precision <= 0)) {
    Digits n = ShortestDigits(value);
    // At least as long as the digits, so RoundDigits cuts nothing. It is also the scale beyond
    // which AppendGeneral turns to scientific form.
    const int maxDigits = std::max(static_cast<int>(n.d.size()), kRoundTripDigits);
    return AppendStandard(out, std::move(n),
                          symbol == 'R'   ? 'G'
                          : symbol == 'r' ? 'g'
                                          : symbol,
                          maxDigits, false);
  }
  switch (lower) {
    case 'g':
      // halfUp is false in these floating calls because std::to_chars has already rounded the
      // exact value; rounding again could shift the last digit.
      return AppendStandard(out, SignificantDigits(value, precision), symbol, precision, false);
    case 'e':
      return AppendStandard(
          out, SignificantDigits(value, (precision < 0 ? kDefaultExponentDigits : precision) + 1), symbol,
          precision, false);
    case 'f':
    case 'n':
      return AppendStandard(out, FixedDigits(value, precision < 0 ? kDefaultDecimals : precision), symbol,
                            precision, false);
    case 'p':
      // Two more decimals than shown, because the step to percent moves the point by two: P0 of
      // 0.256 rounds to 0.26 and prints "26%".
      return AppendStandard(out, FixedDigits(value, (precision < 0 ? kDefaultDecimals : precision) + 2),
                            symbol, precision, false);
    default:
      return false;
  }
}

// ---- custom number patterns

// Start of section 0 (positive), 1 (negative) or 2 (zero); 0 when that section is absent or empty.
size_t FindSection(std::string_view f, int section) {
  if (section == 0) return 0;
  // In "0.0;(0.0);zero", section 1 starts at index 4 and section 2 at index 10. The answer 0 sends
  // a number without its own section to the first.
  size_t i = 0;
  while (i < f.size()) {
    const char c = f[i++];
    // Quoted and escaped characters are stepped over, so a ';' among them does not end a section.
    if (c == '\'' || c == '"') {
      while (i < f.size() && f[i++] != c) {
      }
    } else if (c == '\\') {
      if (i < f.size()) ++i;
    } else if (c == ';') {
      if (--section != 0) continue;
      return i < f.size() && f[i] != ';' ? i : 0;
    }
  }
  return 0;
}

bool IsPerMilleAt(std::string_view f, size_t i) {
  return f.substr(i, kPerMille.size()) == kPerMille;
}

// What one section of a pattern asks for.
struct Pattern {
  int digitCount = 0;   // 0 and # placeholders
  int decimalPos = -1;  // placeholders before the point
  // Counted in placeholders before the first 0; the largest int means the section has no 0 at all.
  int firstZero = std::numeric_limits<int>::max();
  // Counted up to and including the last 0. "#,##0.00" gives digitCount 6, decimalPos 4, firstZero
  // 3 and lastZero 6, with grouping on.
  int lastZero = 0;
  bool scientific = false;
  bool grouped = false;
  int scaleAdjust = 0;  // powers of ten from % and ‰, minus 3 per scaling comma
};

Pattern ScanSection(std::string_view f, size_t start) {
  Pattern p;
  // Position, in placeholders, and length of the latest run of commas. What the run means is known
  // only once the point or the end of the section is found.
  int commaPos = -1, commaCount = 0;
  size_t i = start;
  while (i < f.size() && f[i] != ';') {
    const char c = f[i++];
    switch (c) {
      case '#':
        ++p.digitCount;
        break;
      case '0':
        if (p.firstZero == std::numeric_limits<int>::max()) p.firstZero = p.digitCount;
        p.lastZero = ++p.digitCount;
        break;
      case '.':
        if (p.decimalPos < 0) p.decimalPos = p.digitCount;
        break;
      case ',':
        if (p.digitCount > 0 && p.decimalPos < 0) {
          if (commaPos >= 0) {
            if (commaPos == p.digitCount) {
              ++commaCount;
              break;
            }
            // A comma at a new position shows that the earlier one had placeholders after it, so
            // that one asked for grouping.
            p.grouped = true;
          }
          commaPos = p.digitCount;
          commaCount = 1;
        }
        break;
      case '%':
        p.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        while (i < f.size() && f[i++] != c) {
        }
        break;
      case '\\':
        if (i < f.size()) ++i;
        break;
      case 'E':
      case 'e':
        if ((i < f.size() && f[i] == '0') ||
            (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0')) {
          // Steps over the zeros of the exponent, which would otherwise be counted as digit
          // placeholders.
          while (++i < f.size() && f[i] == '0') {
          }
          p.scientific = true;
        }
        break;
      default:
        // ‰ is three bytes and i is already past the first, hence i - 1. The other two bytes come
        // back here and match nothing.
        if (IsPerMilleAt(f, i - 1)) p.scaleAdjust += 3;
        break;
    }
  }
  if (p.decimalPos < 0) p.decimalPos = p.digitCount;
  // Commas right before the point (or the end) divide by 1000 each; elsewhere they group.
  if (commaPos >= 0) {
    // "0,," has two commas at position 1, which is also its end, so the scale drops by 6 and
    // 12000000 prints as "12".
    if (commaPos == p.decimalPos)
      p.scaleAdjust -= commaCount * 3;
    else
      p.grouped = true;
  }
  return p;
}

bool AppendCustom(std::string& result, Digits n, std::string_view f) {
  // Zero, negative and positive numbers each look for their own section. Having no digits is what
  // marks a zero.
  size_t section = FindSection(f, n.d.empty() ? 2 : n.negative ? 1 : 0);
  Pattern p;
  while (true) {
    p = ScanSection(f, section);
    if (n.d.empty()) {
      if (!n.floating) n.negative = false;
      n.scale = 0;
      break;
    }
    // Applied only once: the loop comes round again only for a number without digits, which leaves
    // above this line.
    n.scale += p.scaleAdjust;
    // Scientific patterns keep as many digits as there are placeholders; others keep the whole
    // part plus one place for each placeholder after the point.
    RoundDigits(n, p.scientific ? p.digitCount : n.scale + p.digitCount - p.decimalPos, true);
    // A value that rounds to zero is written by the zero section when there is one.
    if (n.d.empty()) {
      const size_t zeroSection = FindSection(f, 2);
      if (zeroSection != section) {
        section = zeroSection;
        continue;
      }
    }
    break;
  }

  const int len = static_cast<int>(n.d.size());
  // From here on places are counted from the point, 1 for the units and 0 for the first decimal.
  // "000.0#" has firstZero 3 and lastZero -1.
  const int firstZero = p.firstZero < p.decimalPos ? p.decimalPos - p.firstZero : 0;
  const int lastZero = p.lastZero > p.decimalPos ? p.decimalPos - p.lastZero : 0;
  // digPos counts down the place of the next placeholder: 1 is the units, 0 the point.
  int digPos = p.scientific ? p.decimalPos : std::max(n.scale, p.decimalPos);
  // Positive: more integer digits than placeholders, written at the first one. Negative:
  // placeholders beyond the number's digits.
  int adjust = p.scientific ? 0 : n.scale - p.decimalPos;

  std::vector<int> separators;  // places after which a comma goes, largest last
  if (p.grouped) {
    // The number of integer digits that will really be written. 1234567 under "#,##0" has 7, so
    // commas follow places 3 and 6; 5 has only one and gets none.
    const int numDigits = std::max(firstZero, digPos + std::min(adjust, 0));
    for (int place = 3; numDigits > place; place += 3) separators.push_back(place);
  }
  auto separate = [&](std::string& out) {
    // Runs before digPos is lowered, so the comma lands after the digit at place 4, 7 and so on,
    // and the last entry is the next one due.
    if (!separators.empty() && digPos > 1 && digPos == separators.back() + 1) {
      out += ',';
      separators.pop_back();
    }
  };

  std::string out;
  // A negative section writes its own sign, so the minus is added only under the first section.
  // Scale 0 is left to the end, where it depends on whether any text was written.
  if (n.negative && section == 0 && n.scale != 0) out += '-';
  bool pointWritten = false;
  int next = 0;
  bool scientific = p.scientific;
  size_t i = section;
  while (i < f.size() && f[i] != ';') {
    const char c = f[i++];
    // Surplus leading digits go out at the first placeholder or point: 1234 under "0-0" writes
    // "12" there, then "3", the dash and "4".
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      for (; adjust > 0; --adjust, --digPos) {
        out += next < len ? n.d[next++] : '0';
        separate(out);
      }
    }
    switch (c) {
      case '#':
      case '0': {
        char digit = 0;
        // More placeholders than digits: 5 under "000" writes two zeros first and gives "005",
        // while "###" writes nothing for them and gives "5".
        if (adjust < 0) {
          ++adjust;
          if (digPos <= firstZero) digit = '0';
        } else {
          // Once the digits run out, zeros go on only as far as the last 0 placeholder, so 1.5
          // under "0.00#" is "1.50".
          digit = next < len ? n.d[next++] : digPos > lastZero ? '0' : 0;
        }
        if (digit) {
          out += digit;
          separate(out);
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || pointWritten) break;
        // The point needs something after it: a required zero, or a digit left with a placeholder
        // to take it. 3 under "0.##" is therefore "3".
        if (lastZero < 0 || (p.decimalPos < p.digitCount && next < len)) {
          out += '.';
          pointWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (i < f.size() && f[i] != c) out += f[i++];
        if (i < f.size()) ++i;
        break;
      case '\\':
        if (i < f.size()) out += f[i++];
        break;
      case 'E':
      case 'e': {
        // Only the first valid exponent of a scientific section shows a number; a later one is
        // copied as text.
        if (!scientific) {
          out += c;
          if (i < f.size() && (f[i] == '+' || f[i] == '-')) out += f[i++];
          while (i < f.size() && f[i] == '0') out += f[i++];
          break;
        }
        bool positiveSign = false;
        int zeros = 0;
        if (i < f.size() && f[i] == '0') {
          ++zeros;
        } else if (i + 1 < f.size() && f[i] == '+' && f[i + 1] == '0') {
          positiveSign = true;
        } else if (!(i + 1 < f.size() && f[i] == '-' && f[i + 1] == '0')) {
          out += c;
          break;
        }
        while (++i < f.size() && f[i] == '0') ++zeros;
        // The digits before the pattern's point are taken off the exponent. 1250 under "0.00E+00"
        // has scale 4 and one such digit, which gives "1.25E+03". The padding stops at 10 digits.
        AppendExponent(out, len == 0 ? 0 : n.scale - p.decimalPos, c, std::min(zeros, 10), positiveSign);
        scientific = false;
        break;
      }
      default:
        if (IsPerMilleAt(f, i - 1)) {
          out += kPerMille;
          // Passes the remaining bytes of the sign, which would otherwise be copied a second time.
          i += kPerMille.size() - 1;
        } else {
          out += c;
        }
        break;
    }
  }
  // Covers values such as -0.4 under "0.0", whose scale is 0, and negative values rounded to zero.
  // An empty text gets no lone minus.
  if (n.negative && section == 0 && n.scale == 0 && !out.empty()) out.insert(0, "-");
  result += out;
  return true;
}

}  // namespace

bool ParseInteger(std::string_view text, int& result) {
  return ParseIntegerText(text, result);
}
bool ParseInteger(std::string_view text, int64_t& result) {
  return ParseIntegerText(text, result);
}
bool ParseFloating(std::string_view text, float& result) {
  return ParseFloatingText(text, result);
}
bool ParseFloating(std::string_view text, double& result) {
  return ParseFloatingText(text, result);
}

// Sign and magnitude come apart so that int64_t and uint64_t values can share one path; `bits`
// matters only for X.
bool FormatInteger(std::string& out, bool negative, uint64_t magnitude, int bits, std::string_view format) {
  return FormatIntegerText(out, negative, magnitude, bits, format);
}
bool FormatFloating(std::string& out, float value, std::string_view format) {
  return FormatFloatingText(out, value, format);
}
bool FormatFloating(std::string& out, double value, std::string_view format) {
  return FormatFloatingText(out, value, format);
}

}  // namespace eng::culture

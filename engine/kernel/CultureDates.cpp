// Date and time-span text of the en-US culture.
#include <algorithm>

#include "engine/kernel/CultureDetail.h"

namespace eng::culture {
namespace {

// ---- dates

constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};

// Width is a minimum: 5 at width 2 gives "05", while 2026 at width 2 stays whole. Values must not
// be negative, or the zeros would land before the sign.
void AppendPadded(std::string& out, int64_t value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Style 1 writes the hours bare, 2 pads them to two digits, 3 adds the minutes. An offset of -330
// minutes gives "-5", "-05" or "-05:30".
void AppendOffset(std::string& out, TimeSpan offset, int style) {
  int64_t minutes = offset.TotalMilliseconds() / TimeSpan::kMillisecondsPerMinute;
  out += minutes < 0 ? '-' : '+';
  // The sign is already written; dropping it here keeps both the quotient and the remainder below
  // positive.
  if (minutes < 0) minutes = -minutes;
  AppendPadded(out, minutes / 60, style == 1 ? 1 : 2);
  if (style >= 3) {
    out += ':';
    AppendPadded(out, minutes % 60, 2);
  }
}

std::string_view StandardDatePattern(char symbol) {
  switch (symbol) {
    case 'd':
      return "M/d/yyyy";
    case 'D':
      return "dddd, MMMM d, yyyy";
    case 'f':
      return "dddd, MMMM d, yyyy h:mm tt";
    case 'F':
      return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g':
      return "M/d/yyyy h:mm tt";
    case 'G':
      return "M/d/yyyy h:mm:ss tt";
    case 'm':
    case 'M':
      return "MMMM d";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return "h:mm tt";
    case 'T':
      return "h:mm:ss tt";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
      return "MMMM yyyy";
    default:
      // No known letter has an empty pattern, so FormatDate can take an empty view as "unknown".
      return {};
  }
}

// Fraction of the second to `width` digits (a tenth, hundredth... up to ten-millionths).
int64_t SecondFraction(const DateTime& value, int width) {
  // Digits are cut, not rounded. For 45 ms, width 2 gives 4, which the caller pads to "04"; width
  // 7 gives 450000, padded to "0450000".
  int64_t fraction = value.Millisecond();
  for (int w = 3; w < width; ++w) fraction *= 10;
  for (int w = 3; w > width; --w) fraction /= 10;
  return fraction;
}

// Reads the pattern in runs of one repeated character, the run length choosing the form. A false
// answer may leave part of the text in `out`; Culture::TryToString clears it.
bool AppendDatePattern(std::string& out, const DateTime& value, std::string_view f) {
  constexpr int kMaxFractionDigits = 7;
  for (size_t i = 0; i < f.size();) {
    const char c = f[i];
    size_t run = 1;
    while (i + run < f.size() && f[i + run] == c) ++run;
    const int len = static_cast<int>(run);
    switch (c) {
      case 'g':
        out += "A.D.";
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 15 shows as 3.
        AppendPadded(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, std::min(len, 2));
        break;
      case 'H':
        AppendPadded(out, value.Hour(), std::min(len, 2));
        break;
      case 'm':
        AppendPadded(out, value.Minute(), std::min(len, 2));
        break;
      case 's':
        AppendPadded(out, value.Second(), std::min(len, 2));
        break;
      case 'f':
      case 'F': {
        if (len > kMaxFractionDigits) return false;
        if (c == 'f') {
          AppendPadded(out, SecondFraction(value, len), len);
          break;
        }
        std::string digits;
        // The padded digits lose their trailing zeros: 120 ms under "FFF" gives "12", and 0 ms
        // under "ss.FFF" leaves just the seconds.
        AppendPadded(digits, SecondFraction(value, len), len);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // No fraction at all also takes away the point written before it.
        if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        out += digits;
        break;
      }
      case 't':
        out += len == 1 ? (value.Hour() < 12 ? "A" : "P") : (value.Hour() < 12 ? "AM" : "PM");
        break;
      case 'd':
        if (len <= 2)
          AppendPadded(out, value.Day(), len);
        else
          out += len == 3 ? kDayNames[static_cast<int>(value.DayOfWeek())].substr(0, 3)
                          : kDayNames[static_cast<int>(value.DayOfWeek())];
        break;
      case 'M':
        if (len <= 2)
          AppendPadded(out, value.Month(), len);
        else
          out += len == 3 ? kMonthNames[value.Month() - 1].substr(0, 3) : kMonthNames[value.Month() - 1];
        break;
      case 'y':
        // For the year 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005"; longer runs
        // pad with zeros.
        AppendPadded(out, len <= 2 ? value.Year() % 100 : value.Year(), len);
        break;
      case 'z':
        AppendOffset(out, value.Kind() == DateTimeKind::Utc ? TimeSpan() : value.LocalUtcOffset(),
                     std::min(len, 3));
        break;
      case 'K':
        // An unspecified kind writes nothing. K takes one letter at a time, so it steps by 1
        // instead of by the run.
        if (value.Kind() == DateTimeKind::Utc) out += 'Z';
        if (value.Kind() == DateTimeKind::Local) AppendOffset(out, value.LocalUtcOffset(), 3);
        i += 1;
        continue;
      case '\'':
      case '"': {
        // Copies up to the matching quote; the other kind of quote is plain text here, and a
        // backslash keeps the next character as it is.
        size_t j = i + 1;
        while (j < f.size() && f[j] != c) {
          if (f[j] == '\\') {
            if (++j == f.size()) return false;
          }
          out += f[j++];
        }
        if (j == f.size()) return false;
        i = j + 1;
        continue;
      }
      case '%':
        // "%d" is the one-letter custom pattern "d", not the standard short date.
        if (i + 1 == f.size() || f[i + 1] == '%') return false;
        // Passing one letter straight to this function skips the standard patterns, which only
        // FormatDate looks up. Further letters of the pattern are read by the loop as a new run.
        if (!AppendDatePattern(out, value, f.substr(i + 1, 1))) return false;
        i += 2;
        continue;
      case '\\':
        if (i + 1 == f.size()) return false;
        out += f[i + 1];
        i += 2;
        continue;
      default:
        out += c;
        i += 1;
        continue;
    }
    i += run;
  }
  return true;
}

}  // namespace

bool FormatDate(std::string& out, const DateTime& value, std::string_view format) {
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    // A single character is looked up as a standard specifier only, so "h" alone is refused while
    // "%h" works.
    format = StandardDatePattern(format.front());
    if (format.empty()) return false;
  }
  return AppendDatePattern(out, value, format);
}

// c (also t, T and empty): [-][d.]hh:mm:ss[.fffffff]; g: [-][d:]h:mm:ss[.FFFFFFF]; G: [-]d:hh:mm:ss.fffffff
bool FormatTimeSpan(std::string& out, TimeSpan span, std::string_view format) {
  // Formats longer than one character become '?', which the next line refuses; there are no custom
  // patterns for time spans.
  const char style = format.empty() ? 'c' : format.size() == 1 ? format.front() : '?';
  if (style != 'c' && style != 't' && style != 'T' && style != 'g' && style != 'G') return false;
  int64_t ms = span.TotalMilliseconds();
  if (ms < 0) {
    out += '-';
    ms = -ms;
  }
  // One day, 2 h, 3 min and 4.5 s gives "1.02:03:04.5000000" for c, "1:2:03:04.5" for g and
  // "1:02:03:04.5000000" for G.
  const int64_t days = ms / TimeSpan::kMillisecondsPerDay;
  const int64_t hours = ms / TimeSpan::kMillisecondsPerHour % 24;
  const int64_t minutes = ms / TimeSpan::kMillisecondsPerMinute % 60;
  const int64_t seconds = ms / TimeSpan::kMillisecondsPerSecond % 60;
  // Milliseconds scaled to ten-millionths of a second, so 500 ms becomes 5000000 and fills the
  // seven digits.
  const int64_t fraction = ms % TimeSpan::kMillisecondsPerSecond * 10000;
  if (style == 'g' || style == 'G') {
    if (days > 0 || style == 'G') {
      out += std::to_string(days);
      out += ':';
    }
    AppendPadded(out, hours, style == 'G' ? 2 : 1);
  } else {
    if (days > 0) {
      out += std::to_string(days);
      out += '.';
    }
    AppendPadded(out, hours, 2);
  }
  out += ':';
  AppendPadded(out, minutes, 2);
  out += ':';
  AppendPadded(out, seconds, 2);
  if (fraction != 0 || style == 'G') {
    std::string digits;
    // Style g gets here only with a non-zero fraction, so its zero-stripping loop stops at a digit
    // before the text runs empty.
    AppendPadded(digits, fraction, 7);
    if (style == 'g')
      while (digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  return true;
}

namespace {

// ---- parsing dates

class DateScanner {
 public:
  // Only a view is kept, so the text must outlive the scanner. Take and TakeWord move on only
  // after a match, which lets callers try one alternative after another.
  explicit DateScanner(std::string_view text) : s_(text) {}

  bool AtEnd() const { return i_ == s_.size(); }
  bool Take(char c) {
    if (i_ == s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    // The substr is clipped at the end of the text, so a word longer than what remains differs in
    // size and does not match.
    if (!EqualsIgnoreCase(s_.substr(i_, word.size()), word)) return false;
    i_ += word.size();
    return true;
  }
  bool SkipWhite() {
    const size_t start = i_;
    while (i_ < s_.size() && IsWhite(s_[i_])) ++i_;
    return i_ > start;
  }
  // 1 to maxDigits digits; answers how many were read (0: none, no value).
  int Number(int maxDigits, int& value) {
    value = 0;
    int count = 0;
    // Digits beyond maxDigits stay unread and make the caller's next step fail: in "12/345/2026"
    // the day reads 34, then '/' is wanted but 5 is found.
    while (i_ < s_.size() && IsDigit(s_[i_]) && count < maxDigits) {
      value = value * 10 + (s_[i_++] - '0');
      ++count;
    }
    return count;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// Two-digit years up to 49 are this century's, later ones the last century's.
constexpr int kTwoDigitYearPivot = 50;

bool ParseDatePart(DateScanner& in, int& year, int& month, int& day) {
  int first;
  // Up to four digits are read because the first field may be a year. "12/17/26" takes the slash
  // branch and gives 2026; "2026-12-17" takes the dash branch.
  const int firstDigits = in.Number(4, first);
  if (firstDigits == 0) return false;
  if (in.Take('/')) {
    if (firstDigits > 2) return false;
    month = first;
    if (!in.Number(2, day) || !in.Take('/')) return false;
    const int yearDigits = in.Number(4, year);
    // 49 becomes 2049 and 50 becomes 1950. Years of one or three digits are refused below.
    if (yearDigits == 2) year += year < kTwoDigitYearPivot ? 2000 : 1900;
    return yearDigits == 2 || yearDigits == 4;
  }
  if (firstDigits == 4 && in.Take('-')) {
    year = first;
    return in.Number(2, month) && in.Take('-') && in.Number(2, day);
  }
  return false;
}

bool ParseTimePart(DateScanner& in, int& hour, int& minute, int& second, int& millisecond) {
  constexpr int kMaxFractionDigits = 7;
  if (!in.Number(2, hour) || !in.Take(':') || !in.Number(2, minute)) return false;
  if (in.Take(':')) {
    if (!in.Number(2, second)) return false;
    if (in.Take('.')) {
      int digits;
      const int count = in.Number(kMaxFractionDigits, digits);
      if (count == 0) return false;
      // Brings the fraction to three digits: "5" becomes 500, and "1234567" is cut to 123.
      for (int c = count; c < 3; ++c) digits *= 10;
      for (int c = count; c > 3; --c) digits /= 10;
      millisecond = digits;
    }
  }
  in.SkipWhite();
  const bool am = in.TakeWord("AM");
  const bool pm = !am && in.TakeWord("PM");
  if (am || pm) {
    if (hour > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. Without a marker the hour keeps its
    // value and its range is left to IsValid.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  return true;
}

}  // namespace

bool ParseDate(std::string_view text, DateTime& result) {
  // Reset first, so a refused text leaves a default DateTime.
  result = DateTime();
  DateScanner in(TrimWhite(text));
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  if (!ParseDatePart(in, year, month, day)) return false;
  if (!in.AtEnd()) {
    // Something must separate date and time; a bare digit straight after the date is refused.
    if (!in.Take('T') && !in.Take('t') && !in.SkipWhite()) return false;
    if (!ParseTimePart(in, hour, minute, second, millisecond) || !in.AtEnd()) return false;
  }
  // The scanning above checks shape and digit counts only, so field ranges are tested here, before
  // a DateTime is built.
  if (!DateTime::IsValid(year, month, day, hour, minute, second, millisecond)) return false;
  result = DateTime(year, month, day, hour, minute, second, millisecond);
  return true;
}

}  // namespace eng::culture

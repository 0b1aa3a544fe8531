/*
 * Turns numbers, dates and composite formats into text and back by passing the work to the
 * culture:: functions. The plain Parse forms wrap the Try forms and add only a log line. Writing
 * meets in TryToString, which picks a formatter by the type held in the FormatArg; TryFormat walks
 * a format text and calls it once per item. A failure leaves an empty text, not a half-written
 * one.
 */
#include "engine/kernel/Culture.h"

#include "engine/kernel/CultureDetail.h"
#include "engine/kernel/Log.h"

namespace eng {

using culture::IsDigit;

bool Culture::TryParseInt(std::string_view text, int& result) {
  return culture::ParseInteger(text, result);
}
bool Culture::TryParseLong(std::string_view text, int64_t& result) {
  return culture::ParseInteger(text, result);
}
bool Culture::TryParseFloat(std::string_view text, float& result) {
  return culture::ParseFloating(text, result);
}
bool Culture::TryParseDouble(std::string_view text, double& result) {
  return culture::ParseFloating(text, result);
}

namespace {
template <typename T, typename Parser>
T ParseOrLog(std::string_view text, const char* what, Parser parse) {
  // The parsers set the value to 0 before they refuse a text, so the plain forms answer 0 after
  // logging.
  T value{};
  if (!parse(text, value)) Log::Error(std::string("not ") + what + ": \"" + std::string(text) + "\"");
  return value;
}
}  // namespace

int Culture::ParseInt(std::string_view text) {
  return ParseOrLog<int>(text, "an integer", TryParseInt);
}
int64_t Culture::ParseLong(std::string_view text) {
  return ParseOrLog<int64_t>(text, "an integer", TryParseLong);
}
float Culture::ParseFloat(std::string_view text) {
  return ParseOrLog<float>(text, "a number", TryParseFloat);
}
double Culture::ParseDouble(std::string_view text) {
  return ParseOrLog<double>(text, "a number", TryParseDouble);
}

bool Culture::TryParseDateTime(std::string_view text, DateTime& result) {
  return culture::ParseDate(text, result);
}

bool Culture::TryToString(const FormatArg& value, std::string_view format, std::string& result) {
  result.clear();
  struct Visitor {
    std::string& out;
    std::string_view format;
    bool operator()(const FormatArg::Int& v) const {
      // Negated as unsigned, because the lowest int64_t has no positive counterpart: -2^63 gives
      // the magnitude 2^63 without signed overflow.
      const uint64_t magnitude =
          v.value < 0 ? uint64_t{0} - static_cast<uint64_t>(v.value) : static_cast<uint64_t>(v.value);
      return culture::FormatInteger(out, v.value < 0, magnitude, v.bits, format);
    }
    bool operator()(uint64_t v) const { return culture::FormatInteger(out, false, v, 64, format); }
    bool operator()(float v) const { return culture::FormatFloating(out, v, format); }
    bool operator()(double v) const { return culture::FormatFloating(out, v, format); }
    // Texts and bools have no format of their own; a specifier is ignored.
    bool operator()(bool v) const {
      out += v ? "True" : "False";
      return true;
    }
    bool operator()(const std::string& v) const {
      out += v;
      return true;
    }
    bool operator()(const DateTime& v) const { return culture::FormatDate(out, v, format); }
    bool operator()(TimeSpan v) const { return culture::FormatTimeSpan(out, v, format); }
  };
  if (std::visit(Visitor{result, format}, value.Get())) return true;
  // A formatter may have appended text before it met the fault, such as a date pattern whose quote
  // is never closed.
  result.clear();
  return false;
}

std::string Culture::ToString(const FormatArg& value) {
  std::string text;
  TryToString(value, {}, text);
  return text;
}

std::string Culture::ToString(const FormatArg& value, std::string_view format) {
  std::string text;
  if (!TryToString(value, format, text))
    Log::Error("unknown format specifier \"" + std::string(format) + "\"");
  return text;
}

namespace {

// Width as the platform counts it: UTF-16 code units.
int TextWidth(std::string_view text) {
  // UTF-8 continuation bytes (10xxxxxx) are not counted. "é" is two bytes and counts 1; an emoji
  // of four bytes counts 2.
  int width = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++width;
    if ((c & 0xF8) == 0xF0) ++width;  // a code point beyond U+FFFF takes two units
  }
  return width;
}

constexpr int kMaxIndexOrWidth = 1000000;

bool ReadItemNumber(std::string_view f, size_t& i, int& value) {
  if (i == f.size() || !IsDigit(f[i])) return false;
  value = 0;
  while (i < f.size() && IsDigit(f[i])) {
    value = value * 10 + (f[i++] - '0');
    // Checked after each digit, so value is at most 999999 before the next multiplication and
    // cannot overflow an int.
    if (value >= kMaxIndexOrWidth) return false;
  }
  return true;
}

void SkipBlanks(std::string_view f, size_t& i) {
  while (i < f.size() && f[i] == ' ') ++i;
}

// One "{index[,width][:format]}" item from just after its '{'.
bool AppendItem(std::string& out, std::string_view f, size_t& i, std::span<const FormatArg> args) {
  // With 42 as argument 0, "{0,-6:D3}" reads index 0, width 6, left-aligned and spec "D3", then
  // appends "042" and three blanks. On success i stands just past the '}'.
  int index;
  if (!ReadItemNumber(f, i, index)) return false;
  SkipBlanks(f, i);
  int width = 0;
  bool leftAligned = false;
  if (i < f.size() && f[i] == ',') {
    ++i;
    SkipBlanks(f, i);
    if (i < f.size() && f[i] == '-') {
      leftAligned = true;
      ++i;
    }
    if (!ReadItemNumber(f, i, width)) return false;
    SkipBlanks(f, i);
  }
  if (i == f.size()) return false;
  std::string_view spec;
  if (f[i] == ':') {
    const size_t start = ++i;
    // The first '}' ends the spec, even inside quotes, and a '{' in it makes the item malformed.
    while (i < f.size() && f[i] != '}') {
      if (f[i] == '{') return false;
      ++i;
    }
    if (i == f.size()) return false;
    spec = f.substr(start, i - start);
  } else if (f[i] != '}') {
    return false;
  }
  ++i;
  if (index >= static_cast<int>(args.size())) return false;
  std::string text;
  if (!Culture::TryToString(args[index], spec, text)) return false;
  // Zero or negative when the text already fills the width; the text is never cut.
  const int padding = width - TextWidth(text);
  if (padding > 0 && !leftAligned) out.append(padding, ' ');
  out += text;
  if (padding > 0 && leftAligned) out.append(padding, ' ');
  return true;
}

}  // namespace

bool Culture::TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& result) {
  result.clear();
  // Built apart from `result`, so items appended before a malformed one do not reach the caller.
  std::string out;
  for (size_t i = 0; i < format.size();) {
    const char c = format[i++];
    if (c == '{') {
      if (i < format.size() && format[i] == '{') {
        out += '{';
        ++i;
      } else if (!AppendItem(out, format, i, args)) {
        return false;
      }
    } else if (c == '}') {
      // Item ends are consumed by AppendItem, so a '}' met here must be the first half of "}}".
      if (i == format.size() || format[i] != '}') return false;
      out += '}';
      ++i;
    } else {
      out += c;
    }
  }
  result = std::move(out);
  return true;
}

std::string Culture::FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string text;
  if (!TryFormat(format, args, text))
    Log::Error("format text does not match its " + std::to_string(args.size()) + " arguments: \"" +
               std::string(format) + "\"");
  return text;
}

}  // namespace eng

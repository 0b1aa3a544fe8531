/*
 * Turns cell text into typed values, reporting failure by return value instead of throwing.
 * Numbers go through eng::Culture, with range, list and enum rules layered on top; strings only
 * have their quotes reduced. What a failed call leaves in the result differs by type, so callers
 * should rely on the return value.
 */
#include "core/tables/TableCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernel/Culture.h"

namespace {

bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// The tolerance of the engine's approximate float comparison: relative 1e-6, or a few of the
// smallest denormals near zero.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // The denormal floor lets 0 compare equal to 0, since the test is strict and a purely relative
  // tolerance would be 0 there.
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

namespace TableCell {

bool ToInt32(std::string_view cell, int& result) {
  if (eng::Culture::TryParseInt(cell, result)) return true;
  // Text read through this path has float precision, so "16777217.0" gives 16777216, while
  // "16777217" is read exactly by the integer path above.
  float value = 0;
  if (!eng::Culture::TryParseFloat(cell, value) || !std::isfinite(value)) return false;
  const float truncated = std::trunc(value);
  // 2^31 is exact in float; anything at or past it does not fit.
  if (truncated >= 2147483648.0f || truncated < -2147483648.0f) return false;
  // For "7.5" the difference is 0.5 against a tolerance of about 0.0000075, so the cell is refused
  // instead of being cut to 7.
  if (!Approximately(value, truncated)) return false;
  // The range test must stay ahead of this cast, because converting an out-of-range float to int
  // is undefined.
  result = static_cast<int>(truncated);
  return true;
}

bool ToByte(std::string_view cell, unsigned char& result) {
  int value = 0;
  if (!eng::Culture::TryParseInt(cell, value) || value < 0 || value > 255) return false;
  result = static_cast<unsigned char>(value);
  return true;
}

bool ToSingle(std::string_view cell, float& result) {
  return eng::Culture::TryParseFloat(cell, result);
}

bool ToDouble(std::string_view cell, double& result) {
  return eng::Culture::TryParseDouble(cell, result);
}

bool ToIntArray(std::string_view cell, std::vector<int>& result) {
  result.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = cell.find(',', start);
    // The last part has no comma after it, so a count of npos takes the rest of the cell.
    const std::string_view part = cell.substr(start, comma == std::string_view::npos ? comma : comma - start);
    int value = 0;
    if (!eng::Culture::TryParseInt(part, value)) {
      // One bad part discards the numbers already read, so a failed cell never leaves a partial
      // list.
      result.clear();
      return false;
    }
    result.push_back(value);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

bool ToEnum(std::string_view cell, std::span<const TableEnumMember> members, int& result) {
  // A name that fails to match leaves 0 here, not the caller's earlier value.
  result = 0;
  const std::string_view text = Trim(cell);
  if (text.empty()) return false;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '+' || first == '-')
    return eng::Culture::TryParseInt(text, result);
  int combined = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view part =
        Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    bool found = false;
    for (const TableEnumMember& member : members) {
      if (member.name == part) {
        // With the SongDataUnlockType members, "Coin,Ad" gives 1 | 2 = 3, the same value as
        // "CoinAndAd".
        combined |= member.value;
        found = true;
        break;
      }
    }
    if (!found) return false;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  result = combined;
  return true;
}

std::string CollapseQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // Skipping the second quote of a pair means it cannot start another pair: three quotes in a
    // row become two.
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
  }
  return out;
}

std::string ToString(std::string_view cell) {
  if (cell.find('"') == std::string_view::npos) return std::string(cell);
  std::string text = CollapseQuotes(cell);
  // Length is measured after collapsing, so a cell of four quotes becomes two and keeps both.
  if (text.size() >= 3 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace TableCell

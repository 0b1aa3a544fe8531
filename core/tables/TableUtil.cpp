/*
 * Splits '|'-separated text, keeping empty parts so that positions hold; IntArray converts what
 * StringArray cuts.
 */
#include "core/tables/TableUtil.h"

#include "engine/kernel/Culture.h"

std::vector<std::string> TableUtil::StringArray(std::string_view s) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = s.find('|', start);
    // "1||3" gives "1", "" and "3", and an empty text gives one empty part, so the result is never
    // empty.
    parts.emplace_back(s.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

std::vector<int> TableUtil::IntArray(std::string_view s) {
  std::vector<int> values;
  for (const std::string& part : StringArray(s)) {
    int value = 0;
    eng::Culture::TryParseInt(part, value);  // leaves 0 when the part is not an integer
    values.push_back(value);
  }
  return values;
}

/*
 * Parses version lists: an index of groups, and the list of files of a group. ParseIndex and
 * ParseGroupList cut the text into lines, hand "Ver:" lines to a header parser and split the
 * others into fields. A malformed line rejects the whole text, while an unsafe name costs only its
 * own line. Lines and Split return views into the caller's text, which must outlive them. Neither
 * parser drops a byte order mark, so DropBom has to run first, or the mark hides the header.
 */
#include "reskit/VerText.h"

#include <charconv>

#include "engine/kernel/Log.h"
#include "reskit/SafePath.h"

namespace Vantrel::VerText {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kVer = "Ver:";
constexpr std::string_view kFileCount = "|FileCount:";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The pieces between occurrences of any of the separator strings, empty ones dropped.
std::vector<std::string_view> SplitAtStrings(std::string_view text,
                                             std::initializer_list<std::string_view> seps) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t i = 0;
  // Runs one step past the last character so that the final piece is closed too.
  // "Ver:12|FileCount:3" matches at 0 with nothing before it, then at 6, which yields "12"; the
  // end at 18 yields "3".
  while (i <= text.size()) {
    std::size_t matched = 0;
    for (std::string_view sep : seps)
      if (text.substr(i, sep.size()) == sep) matched = sep.size();
    if (i == text.size() || matched > 0) {
      if (i > start) pieces.push_back(text.substr(start, i - start));
      if (i == text.size()) break;
      i += matched;
      start = i;
    } else {
      ++i;
    }
  }
  return pieces;
}

}  // namespace

std::string_view DropBom(std::string_view text) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // Either character ends a line, so "\r\n" leaves an empty line between the two, which is
    // dropped like a blank one.
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      if (i > start) lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

bool IsHeader(std::string_view line) {
  return line.substr(0, kVer.size()) == kVer;
}

// Empty fields are kept so that positions hold: "a||5" gives "a", "" and "5". There is at least
// one field even for an empty line, so fields[0] can be read without a check.
std::vector<std::string_view> Split(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = line.find_first_of(separators, start);
    fields.push_back(line.substr(start, at == std::string_view::npos ? line.npos : at - start));
    if (at == std::string_view::npos) return fields;
    start = at + 1;
  }
}

std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts no leading '+', so it is removed here; a second sign is refused, or
  // "+-5" would pass as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12x" stops at the 'x' and gives none, as does a number too
  // large for int.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<ListHeader> ParseListHeader(std::string_view line) {
  const std::vector<std::string_view> pieces = SplitAtStrings(line, {kVer, kFileCount});
  if (pieces.size() < 2) return std::nullopt;
  const std::optional<int> ver = ParseInt(pieces[0]);
  const std::optional<int> count = ParseInt(pieces[1]);
  if (!ver || !count) return std::nullopt;
  return ListHeader{*ver, *count};
}

// All that follows "Ver:" must be one number, so "Ver:7" gives 7 but a group list header with its
// file count gives none.
std::optional<int> ParseIndexHeader(std::string_view line) {
  if (!IsHeader(line)) return std::nullopt;
  return ParseInt(line.substr(kVer.size()));
}

namespace {

void ParseError(std::string_view source, std::string_view line) {
  eng::Log::Error("(ver) parse error " + std::string(source) + ": \"" + std::string(line) + "\"");
}

void Unsafe(std::string_view source, std::string_view name) {
  eng::Log::Error("(ver) skipped unsafe name in " + std::string(source) + ": \"" + std::string(name) + "\"");
}

}  // namespace

// A text without a header still succeeds, even an empty one; with several headers the last one
// counts.
std::optional<Index> ParseIndex(std::string_view text, std::string_view source) {
  Index index;
  for (std::string_view line : Lines(text)) {
    if (IsHeader(line)) {
      index.ver = ParseIndexHeader(line);
      if (!index.ver) {
        ParseError(source, line);
        return std::nullopt;
      }
      continue;
    }
    const std::vector<std::string_view> fields = Split(line, "|");
    const std::optional<int> count = fields.size() >= 3 ? ParseInt(fields[2]) : std::nullopt;
    if (!count) {
      ParseError(source, line);
      return std::nullopt;
    }
    if (!IsSafeGroupName(fields[0])) {
      Unsafe(source, fields[0]);
      continue;
    }
    index.entries.push_back({std::string(fields[0]), std::string(fields[1]), *count});
  }
  return index;
}

std::optional<GroupList> ParseGroupList(std::string_view text, std::string_view source) {
  GroupList list;
  for (std::string_view line : Lines(text)) {
    if (IsHeader(line)) {
      list.header = ParseListHeader(line);
      if (!list.header) {
        ParseError(source, line);
        return std::nullopt;
      }
      continue;
    }
    // Both separators are equal here: "a.txt|9f@120" and "a.txt|9f|120" give the same name, hash
    // and size 120.
    const std::vector<std::string_view> fields = Split(line, "|@");
    const std::optional<int> size = fields.size() >= 3 ? ParseInt(fields[2]) : std::nullopt;
    if (!size || *size < 0) {
      ParseError(source, line);
      return std::nullopt;
    }
    if (!IsSafeRelativePath(fields[0])) {
      Unsafe(source, fields[0]);
      continue;
    }
    list.files.push_back({std::string(fields[0]), std::string(fields[1]), *size});
  }
  return list;
}

}  // namespace Vantrel::VerText

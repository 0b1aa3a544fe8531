/*
 * Reads a tab-separated song table and adds rows to it. Reading and inserting both load the file
 * through ReadText and number its lines with CountedLines, so they agree on which line is which.
 * InsertRows loads the file afresh and splices new text in at a byte offset, which leaves the
 * existing lines as they were.
 */
#include "charts/TextSongTable.h"

#include <system_error>

#include "Debuger/GameLog.h"
#include "engine/text/Utf8.h"
#include "engine/file/FileRead.h"
#include "engine/file/SafeFile.h"

namespace {

// The view points into the text that was cut, so it is valid only until that text changes.
struct Line {
  size_t begin;           // offset of the line in the text
  std::string_view text;  // without its line end
};

// The lines that the table reader counts: cut at line feeds, a carriage return before one taken
// off, empty lines left out.
std::vector<Line> CountedLines(std::string_view text) {
  std::vector<Line> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line of nothing but tabs is not empty and still counts.
    if (!line.empty()) lines.push_back({begin, line});
    begin = end + 1;
  }
  return lines;
}

// With keepEmpty, "a", tab, tab, "b" gives three cells, so that each stays at its column; without
// it, two.
std::vector<std::string> Split(std::string_view line, bool keepEmpty) {
  std::vector<std::string> cells;
  size_t begin = 0;
  for (;;) {
    const size_t end = line.find('\t', begin);
    std::string_view cell =
        line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (keepEmpty || !cell.empty()) cells.emplace_back(cell);
    if (end == std::string_view::npos) return cells;
    begin = end + 1;
  }
}

// Nothing is escaped: a tab or line feed inside a cell would break the layout.
std::string Join(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) line.append(i ? "\t" : "").append(cells[i]);
  return line;
}

// Text has no NUL and is UTF-8 throughout.
bool IsText(std::string_view bytes) {
  // Malformed UTF-8 does not survive the round trip: it comes back as U+FFFD.
  return bytes.find('\0') == std::string_view::npos && eng::Utf32ToUtf8(eng::Utf8ToUtf32(bytes)) == bytes;
}

}  // namespace

std::optional<std::string> TextSongTable::ReadText(std::string& error) const {
  std::optional<std::string> text = eng::ReadRegularFile(path_, kMaxTableBytes, error);
  if (text && !IsText(*text)) {
    error = path_.string() + " is not a text table";
    text.reset();
  }
  return text;
}

std::optional<SongTableContent> TextSongTable::Read() const {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return SongTableContent{};
  std::string error;
  std::optional<std::string> read = ReadText(error);
  if (!read) {
    GameLog::Error("song table could not be read: {0}", error);
    return std::nullopt;
  }
  const std::string& text = *read;
  const std::vector<Line> lines = CountedLines(text);
  SongTableContent content;
  if (lines.size() >= 2) content.names = Split(lines[1].text, false);
  // kFirstSongRow counts from 1 and the lines from 0, so the songs start at index 2.
  for (size_t i = kFirstSongRow - 1; i < lines.size(); ++i)
    content.rows.push_back(Split(lines[i].text, true));
  return content;
}

bool TextSongTable::InsertRows(const std::vector<std::vector<std::string>>& rows,
                               const std::vector<std::string>& namesIfNew, std::string& error) {
  std::error_code ec;
  std::string text;
  if (std::filesystem::exists(path_, ec)) {
    std::optional<std::string> read = ReadText(error);
    if (!read) return false;
    text = std::move(*read);
  }
  const std::vector<Line> lines = CountedLines(text);
  // With captions alone, the first inserted row would later be read as the field names.
  if (lines.size() == 1) {
    error = path_.string() + " has captions but no field names";
    return false;
  }
  // Added lines take the line end the file already uses.
  const std::string newline = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::string added;
  for (const std::vector<std::string>& row : rows) added += Join(row) + newline;

  if (lines.empty()) {
    text = Join(namesIfNew) + newline + Join(namesIfNew) + newline + added;
  } else if (lines.size() < kFirstSongRow) {
    // Without a line end after the names, the first new row would run on in the same line.
    if (!text.empty() && text.back() != '\n') text += newline;
    text += added;
  } else {
    // The offset is that of the last counted line, so empty lines at the end of the file stay
    // behind it.
    text.insert(lines.back().begin, added);
  }
  return eng::WriteFileSafely(path_, text, error);
}

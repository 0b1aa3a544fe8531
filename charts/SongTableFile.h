#pragma once
// A song-table file that the batch importer adds rows to: the shipped text table (.txt) or the
// designers' workbook (.xlsx, sheet "SoundData"). Both have the table layout: captions, field
// names, then one row per song.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SongTableContent {
  std::vector<std::string> names;              // the field-name line; empty for a new table
  std::vector<std::vector<std::string>> rows;  // cells of the rows after it
};

class SongTableFile {
 public:
  virtual ~SongTableFile() = default;

  // A missing file reads as an empty table; nothing (and a logged error) when it can not be read.
  virtual std::optional<SongTableContent> Read() const = 0;
  // Inserts the rows, cells in the order of the field names, just before the table's last row, so
  // that the last row stays last; a table without rows gets them after its names. A new table is
  // made with these names. The file is replaced whole or not at all.
  virtual bool InsertRows(const std::vector<std::vector<std::string>>& rows,
                          const std::vector<std::string>& namesIfNew, std::string& error) = 0;

  // By extension; null for any other than .txt and .xlsx.
  static std::unique_ptr<SongTableFile> Open(const std::filesystem::path& path);
};

// Lines 1 and 2 of the layout, then the first data row.
constexpr int kFirstSongRow = 3;

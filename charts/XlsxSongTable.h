#pragma once
// The designers' song workbook: rows go into its sheet "SoundData". A missing workbook is made
// new with the field names in its first two rows.
#include "charts/SongTableFile.h"

class XlsxSongTable final : public SongTableFile {
 public:
  static constexpr const char* kSheetName = "SoundData";

  explicit XlsxSongTable(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<SongTableContent> Read() const override;
  bool InsertRows(const std::vector<std::vector<std::string>>& rows,
                  const std::vector<std::string>& namesIfNew, std::string& error) override;

  // A new workbook with one sheet of that name, the names in rows 1 and 2; written under a
  // temporary name and renamed into place.
  static bool CreateWorkbook(const std::filesystem::path& path, const std::string& sheetName,
                             const std::vector<std::string>& names, std::string& error);

 private:
  std::filesystem::path path_;
};

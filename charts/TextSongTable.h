#pragma once
// The shipped song table as tab-separated text.
#include "charts/SongTableFile.h"

class TextSongTable final : public SongTableFile {
 public:
  explicit TextSongTable(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<SongTableContent> Read() const override;
  bool InsertRows(const std::vector<std::vector<std::string>>& rows,
                  const std::vector<std::string>& namesIfNew, std::string& error) override;

 private:
  std::filesystem::path path_;
};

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
  // Shipped tables are a few hundred kilobytes.
  static constexpr size_t kMaxTableBytes = 64u << 20;
  // The file's text; nothing and why when it is no regular file, too large, or not text.
  std::optional<std::string> ReadText(std::string& error) const;

  std::filesystem::path path_;
};

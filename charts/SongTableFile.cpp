/*
 * Chooses the table implementation by file extension. The comparison is exact, so on ".TXT" the
 * caller gets null.
 */
#include "charts/SongTableFile.h"

#include "charts/TextSongTable.h"
#include "charts/XlsxSongTable.h"

std::unique_ptr<SongTableFile> SongTableFile::Open(const std::filesystem::path& path) {
  const std::filesystem::path extension = path.extension();
  if (extension == ".txt") return std::make_unique<TextSongTable>(path);
  if (extension == ".xlsx") return std::make_unique<XlsxSongTable>(path);
  return nullptr;
}

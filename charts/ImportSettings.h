#pragma once
// What one run of the batch importer works on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct ImportSettings {
  static constexpr int kDesignHeight = 1920;  // the canvas height the charts are made for

  std::filesystem::path sourceDir;  // music files to import; each imported one is removed
  std::filesystem::path table;      // the song table, .txt or .xlsx
  std::filesystem::path songsDir;   // where the audio goes
  std::filesystem::path notesDir;   // where the charts go
  int height = kDesignHeight;
  std::optional<uint32_t> seed;  // none: a different chart every run
  // Cut from the end of the author part of a file name.
  std::string sourceSuffix = ".mp3";
};

#pragma once
// Command line of quor-songgen, and the songs it asks for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/songgen/AudioFileWriter.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {

struct SongGenOptions {
  std::string outDir;
  std::optional<uint64_t> seed;  // empty: each song keeps its catalogue seed
  std::string only;              // a song's file stem; empty: every song
  FileFormat format = FileFormat::Mp3;
  bool help = false;
};

struct ParsedSongGenOptions {
  std::optional<SongGenOptions> options;  // empty when the command line is bad
  std::string error;                      // why, for the user
};

ParsedSongGenOptions ParseSongGenOptions(const std::vector<std::string>& args);
const char* SongGenUsage();

// The catalogue songs to write; with a seed, each song's seed is derived from it and the song's
// name, so songs stay different from each other. Empty when --only names no song.
std::vector<SongSpec> SelectSongs(const SongGenOptions& options);

}  // namespace quor::songgen

/*
 * Turns the command line into checked options, then the options into the list of songs to render.
 * Parsing stops at the first bad argument and returns with only the error set; the options are
 * handed over once everything has passed. SelectSongs then filters a fresh copy of the catalogue
 * and, if a seed was given, replaces each song's own.
 */
#include "tools/songgen/SongGenOptions.h"

#include <charconv>

#include "tools/songgen/Rng.h"
#include "tools/songgen/SongCatalogue.h"

namespace quor::songgen {
namespace {

bool ParseSeed(const std::string& text, uint64_t& out) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no spaces and takes no sign, and it stops at the first non-digit, so "12x"
  // leaves ptr short of end. A number too large for 64 bits sets ec. out is untouched on failure.
  if (ec != std::errc() || ptr != end || text.empty()) return false;
  out = value;
  return true;
}

}  // namespace

const char* SongGenUsage() {
  return "usage: quor-songgen --out DIR [--seed N] [--only NAME] [--format mp3|wav] [--help]\n"
         "  --out DIR        folder to write the songs into (made if missing)\n"
         "  --seed N         draw every song anew from this seed (default: the catalogue's seeds)\n"
         "  --only NAME      write only this song, by file name without extension\n"
         "  --format F       mp3 (default) or wav\n"
         "  --help           show this text\n";
}

ParsedSongGenOptions ParseSongGenOptions(const std::vector<std::string>& args) {
  ParsedSongGenOptions result;
  SongGenOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the current one and moves i onto it, so the loop does not read the
    // value as an option. On failure it has already set the error, and the caller just returns.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        result.error = "quor-songgen: " + arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--out") {
      if (!value(options.outDir)) return result;
    } else if (arg == "--only") {
      if (!value(options.only)) return result;
    } else if (arg == "--seed") {
      if (!value(text)) return result;
      uint64_t seed = 0;
      if (!ParseSeed(text, seed)) {
        result.error = "quor-songgen: --seed takes a whole number of 0 or more, not '" + text + "'";
        return result;
      }
      options.seed = seed;
    } else if (arg == "--format") {
      if (!value(text)) return result;
      if (text == "mp3") {
        options.format = FileFormat::Mp3;
      } else if (text == "wav") {
        options.format = FileFormat::Wav;
      } else {
        result.error = "quor-songgen: --format is mp3 or wav, not '" + text + "'";
        return result;
      }
    } else {
      result.error = "quor-songgen: unknown option '" + arg + "'";
      return result;
    }
  }
  // Checked after the loop because options come in any order; --help lifts the need for --out.
  if (!options.help && options.outDir.empty()) {
    result.error = "quor-songgen: --out DIR is required";
    return result;
  }
  result.options = options;
  return result;
}

std::vector<SongSpec> SelectSongs(const SongGenOptions& options) {
  std::vector<SongSpec> songs;
  for (SongSpec& song : SongCatalogue()) {
    if (!options.only.empty() && song.name != options.only) continue;
    // Derived from the name, not the position, so a song gets the same seed with --only as in a
    // full run.
    if (options.seed) song.seed = Rng(*options.seed).Fork(song.name).Next();
    songs.push_back(song);
  }
  return songs;
}

}  // namespace quor::songgen

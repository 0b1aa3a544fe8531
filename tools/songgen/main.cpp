/*
 * Command-line entry point: parses the options, selects the songs, checks that the format and
 * folder are usable, then renders and writes each song on its own thread. Exit code 2 means bad
 * arguments or an unknown song, and 1 means the output could not be written.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/songgen/AudioFileWriter.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SongGenOptions.h"
#include "tools/songgen/SongRenderer.h"

namespace {

using namespace quor::songgen;

// An empty render counts as a failure and returns before any file is written.
bool WriteSong(const SongSpec& song, const SongGenOptions& options, const std::string& path) {
  StereoBuffer audio = RenderSong(song);
  if (audio.Frames() == 0) return false;
  return WriteSongFile(path, ToPcm16(audio), options.format, song.title);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedSongGenOptions parsed = ParseSongGenOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), SongGenUsage());
    return 2;
  }
  const SongGenOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(SongGenUsage(), stdout);
    return 0;
  }
  std::vector<SongSpec> songs = SelectSongs(options);
  if (songs.empty()) {
    std::fprintf(stderr, "quor-songgen: no song is called '%s'\n", options.only.c_str());
    return 2;
  }
  // Checked before the threads start, so an unsupported format costs no rendering time.
  if (!CanWrite(options.format)) {
    std::fprintf(stderr, "quor-songgen: this libsndfile cannot write %s files\n",
                 std::string(FileExtension(options.format)).c_str());
    return 1;
  }
  std::error_code error;
  std::filesystem::create_directories(options.outDir, error);
  if (error) {
    std::fprintf(stderr, "quor-songgen: cannot make %s: %s\n", options.outDir.c_str(),
                 error.message().c_str());
    return 1;
  }

  // Songs are independent: each renders on its own thread; lines come out in catalogue order.
  std::vector<std::string> paths;
  for (const SongSpec& song : songs) {
    paths.push_back(
        (std::filesystem::path(options.outDir) / (song.name + std::string(FileExtension(options.format))))
            .string());
  }
  // One char per song rather than vector<bool>, whose packed bits would make threads writing
  // neighbouring results race.
  std::vector<char> written(songs.size(), 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < songs.size(); ++i) {
    // i is captured by value because the loop goes on changing it. The rest is captured by
    // reference, so songs, paths and written must not be resized while workers run.
    workers.emplace_back([&, i] { written[i] = WriteSong(songs[i], options, paths[i]) ? 1 : 0; });
  }
  int failures = 0;
  for (size_t i = 0; i < songs.size(); ++i) {
    // Joining first makes the worker's result visible here; a slow early song holds back the lines
    // of later ones.
    workers[i].join();
    const SongSpec& song = songs[i];
    if (written[i]) {
      std::printf("wrote %s: \"%s\", %s, %g BPM, %s, %g s, seed %llu\n", paths[i].c_str(), song.title.c_str(),
                  std::string(StyleName(song.style)).c_str(), song.bpm,
                  KeyName(song.tonic, song.mode).c_str(), song.seconds,
                  static_cast<unsigned long long>(song.seed));
    } else {
      std::printf("failed %s\n", paths[i].c_str());
      ++failures;
    }
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}

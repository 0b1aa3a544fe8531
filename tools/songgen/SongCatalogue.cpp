/*
 * Keeps the table of songs and finds one by exact, case-sensitive name. Each call builds the table
 * anew, so a caller owns its copy and may change it, as SelectSongs does with the seeds.
 */
#include "tools/songgen/SongCatalogue.h"

namespace quor::songgen {

std::vector<SongSpec> SongCatalogue() {
  // name, title, style, BPM, tonic (0 = C), mode, seconds, seed
  return {
      {"harbor_drift", "Harbor Drift", Style::Chill, 80, 2, Mode::Major, 124, 7101},
      {"cardboard_skyline", "Cardboard Skyline", Style::HipHop, 92, 9, Mode::Minor, 118, 7102},
      {"rubber_stairs", "Rubber Stairs", Style::Funk, 102, 4, Mode::Dorian, 112, 7103},
      {"lemon_kite", "Lemon Kite", Style::Pop, 116, 7, Mode::Major, 128, 7104},
      {"neon_steps", "Neon Steps", Style::Electronic, 128, 9, Mode::Minor, 140, 7105},
      {"gravel_engine", "Gravel Engine", Style::Rock, 138, 4, Mode::Minor, 122, 7106},
      {"pixel_comets", "Pixel Comets", Style::Arcade, 150, 0, Mode::Major, 96, 7107},
      {"quartz_rush", "Quartz Rush", Style::DrumAndBass, 170, 5, Mode::Minor, 146, 7108},
  };
}

std::optional<SongSpec> FindSong(std::string_view name) {
  for (SongSpec& song : SongCatalogue()) {
    // The loop keeps the temporary vector alive; the return copies the song out before that vector
    // is destroyed.
    if (song.name == name) return song;
  }
  return std::nullopt;
}

}  // namespace quor::songgen

#pragma once
// What a song is asked to be: everything else is drawn from its seed.
#include <cstdint>
#include <string>
#include <string_view>

namespace quor::songgen {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

enum class Style { Chill, HipHop, Funk, Pop, Electronic, Rock, Arcade, DrumAndBass };

enum class Mode { Major, Minor, Dorian };

struct SongSpec {
  std::string name;   // file stem, no spaces: "neon_steps"
  std::string title;  // shown to players: "Neon Steps"
  Style style = Style::Pop;
  double bpm = 120.0;
  int tonic = 0;  // pitch class of the key, 0 = C
  Mode mode = Mode::Major;
  double seconds = 120.0;
  uint64_t seed = 1;
};

std::string_view StyleName(Style style);
std::string_view ModeName(Mode mode);
// "F# minor"
std::string KeyName(int tonic, Mode mode);

}  // namespace quor::songgen

/*
 * Gives the display names of styles, modes and keys; KeyName builds on ModeName.
 */
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {

std::string_view StyleName(Style style) {
  switch (style) {
    case Style::Chill:
      return "chill";
    case Style::HipHop:
      return "hip-hop";
    case Style::Funk:
      return "funk";
    case Style::Pop:
      return "pop";
    case Style::Electronic:
      return "electronic";
    case Style::Rock:
      return "rock";
    case Style::Arcade:
      return "arcade";
    case Style::DrumAndBass:
      return "drum-and-bass";
  }
  // Only a value outside the enum gets here. Without a default case, compilers can warn when a new
  // style lacks a name.
  return "unknown";
}

std::string_view ModeName(Mode mode) {
  switch (mode) {
    case Mode::Major:
      return "major";
    case Mode::Minor:
      return "minor";
    case Mode::Dorian:
      return "dorian";
  }
  return "unknown";
}

std::string KeyName(int tonic, Mode mode) {
  static const char* const kNames[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  // The double modulo brings any tonic into 0..11, as % keeps the sign: -1 becomes 11, "B", and 14
  // becomes 2, "D".
  return std::string(kNames[((tonic % 12) + 12) % 12]) + " " + std::string(ModeName(mode));
}

}  // namespace quor::songgen

#pragma once
// The design values a chart generation reads from the game's tables.
struct ChartSettings {
  static constexpr int kLongNoteChanceId = 22;
  static constexpr int kSpeedAId = 23;
  static constexpr int kSpeedBId = 24;
  static constexpr int kDoubleNoteChanceId = 26;
  static constexpr int kTapItemId = 1101;

  float longNoteChance = 0;  // a note becomes long when a draw in [0, 1] falls below it
  float speedA = 0;          // the two note speeds, one drawn per chart, in canvas heights per s
  float speedB = 0;
  float doubleNoteChance = 0;  // likewise for a mirrored double
  float defaultLength = 0;     // a tap tile's length in canvas units
};

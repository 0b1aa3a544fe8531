#pragma once
// The design values a chart generation reads from the game's tables.
struct ChartSettings {
  float longNoteChance = 0;  // a note becomes long when a draw in [0, 1] falls below it
  float speedA = 0;          // the two note speeds, one drawn per chart, in canvas heights per s
  float speedB = 0;
  float doubleNoteChance = 0;  // likewise for a mirrored double
  float defaultLength = 0;     // a tap tile's length in canvas units

  // Configuration values 22, 23, 24 and 26 and the tap tile's length; 0 for any not loaded.
  static ChartSettings FromTables();
};

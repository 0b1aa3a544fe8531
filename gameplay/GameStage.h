#pragma once
// The stage and the mode of a run. Stage values are single bits, but a run is always in exactly
// one stage: compare with ==. Only GamePlaying has the bit 2, which the lead-in clock tests.
#include <string_view>

enum class GameStage : int {
  WaitPlaying = 0,    // scene loaded, prepare page shown
  GamePlaying = 2,    // tiles fall and are judged; the lead-in clock runs
  GameEnding = 4,     // the last tile has left; results are being stored
  GameResult = 8,     // the result window is (being) shown
  GameRevive = 16,    // waiting at a missed tile for a revive or its refusal
  GamePause = 32,     // the pause page is open
  GameRollback = 64,  // the field rolls back to the missed tile
  Reding = 128,       // a red miss marker blinks before the revive offer
  GoldDown = 256,     // the gold bonus stage
  PlayGameShop = 512, // the pre-game skin list is open
};

enum class GameMode : int { normal = 0, endless = 1 };

// "GamePlaying" and so on, for logs and test messages.
std::string_view GameStageName(GameStage stage);

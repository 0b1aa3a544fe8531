#pragma once
// The switches of the auto-play mode used for testing, set by the hidden debug panel.
struct AutoMove {
  // Tiles press themselves as they reach the touch line, and every hit is Perfect.
  static inline bool useAutoMove = false;
  // Leaving the pause page switches auto-play off.
  static inline bool outCancelAuto = false;
};

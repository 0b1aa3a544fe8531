#pragma once

// Threshold of GameLog: an operation prints when the level is at most its own. 0 has no name
// and lets every operation print.
enum class EDebugLevel : int {
  Debug = 1,
  Info = 2,
  Warn = 3,
  Error = 4,
  Exception = 5,
};

#pragma once
// What each debug action does to the game; the answer is the help message to show, none for the
// actions that show nothing (and for input that does not parse).
#include <optional>
#include <string>

#include "screens/debug/DebugAttributeType.h"

namespace DebugActions {

inline constexpr const char* kFrameRateObject = "ShowFrameRate";
inline constexpr int kLowestFrameRate = 10;
inline constexpr int kAdCapForTesting = 5;
inline constexpr int kCoinGift = 1000;

std::optional<std::string> Run(DebugAttributeType type, const std::string& input);

// Deletes every stored key, then empties the records' caches and runs their start-up again, so
// what the game shows afterwards is what the store holds: a first launch.
void ClearData();

}  // namespace DebugActions

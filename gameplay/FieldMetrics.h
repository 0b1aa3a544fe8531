#pragma once
// The measures the playing field and its tiles share: the canvas in UI units, the tap tile's
// length, design values, and the song clock.
#include "engine/kernel/Vector.h"

namespace FieldMetrics {

inline constexpr int kTapItemId = 1101;
inline constexpr int kLaneCount = 4;
// Design height the hold effect offsets are given in.
inline constexpr float kDesignHeight = 1920;

float CanvasWidth();
float CanvasHeight();
float LaneWidth();
// DL: the tap tile's length, canvas units.
float DefaultLength();
float Config(int id);
// The run's music position, seconds.
double MusicTime();
// A template duration that must be positive, else the default with a log line naming it: a zero
// blink or lifetime would leave a stage that never ends.
float PositiveOrDefault(float value, float fallback, const char* what);
// Screen pixels (y up) to canvas units.
eng::Vector2 ScreenToCanvas(eng::Vector2 pixels);

}  // namespace FieldMetrics

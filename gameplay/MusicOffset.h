#pragma once
// How far the field's spawn clock runs ahead of the music, from the player's calibrated offset
// ("MusicOffset"): the shipped charts are timed for the default offset, so the default shifts
// nothing. A player who hears late calibrates a lower offset and the tiles reach the line later
// by as much. A stored value that is not a number, or beyond a second either way, reads as no shift.
namespace MusicOffset {

inline constexpr float kMaxShiftSeconds = 1;

float SpawnShift(float storedOffset);
// From the records.
float SpawnShift();

}  // namespace MusicOffset

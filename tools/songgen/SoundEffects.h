#pragma once
// The game's short sound effects, made by the songs' own instruments so that they sit with the
// music: a soft click for buttons, a bright pluck for hits, chimes for stars and gold, a low thud
// for a miss. Each is rendered the same way every time and brought to one loudness.
#include <string>
#include <string_view>
#include <vector>

#include "tools/songgen/StereoBuffer.h"

namespace quor::songgen {

// Effects stay shorter than this, so they never blur into the beat that follows.
constexpr double kMaxEffectSeconds = 0.4;
// Every effect's loudness (RMS of its loudest 50 ms) and its highest peak, of full scale.
constexpr float kEffectLoudness = 0.18f;
constexpr float kEffectPeakLimit = 0.89f;  // -1 dBFS

struct SoundEffect {
  std::string name;  // the clip name the game plays ("hitgold")
  std::string what;  // one line for people
};

// Every effect the game plays, by name.
const std::vector<SoundEffect>& SoundEffects();
// Empty for an unknown name.
StereoBuffer RenderSoundEffect(std::string_view name);
// The music-offset page's clip: even clicks the player taps along to, the reference one higher.
inline constexpr const char* kCalibrationClipName = "music_adjust";
constexpr int kCalibrationBeats = 4;
constexpr double kCalibrationBeatSeconds = 0.5;
constexpr double kCalibrationReferenceSeconds = 1.0;  // the clip time the offset is measured from
StereoBuffer RenderCalibrationClip();
// The RMS of the loudest 50 ms window, the measure effects are levelled by.
float LoudestWindowRms(const StereoBuffer& buffer);

}  // namespace quor::songgen

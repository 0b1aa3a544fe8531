#pragma once
// Drum voices made from sine sweeps and filtered noise; a style tunes them through a DrumKit.
#include <vector>

#include "tools/songgen/Rng.h"
#include "tools/songgen/Score.h"

namespace quor::songgen {

struct KickPatch {
  float startHz = 160.0f;
  float endHz = 50.0f;
  float pitchDecay = 0.035f;  // seconds
  float ampDecay = 0.28f;
  float click = 0.35f;  // level of the noise click that marks the onset
  float drive = 0.4f;
};

struct SnarePatch {
  float toneHz = 190.0f;
  float toneDecay = 0.07f;
  float noiseDecay = 0.15f;
  float noiseHz = 1800.0f;  // high-pass corner of the rattle
  float toneMix = 0.45f;
};

struct HatPatch {
  float closedDecay = 0.035f;
  float openDecay = 0.28f;
  float cutoffHz = 7000.0f;
};

struct DrumKit {
  KickPatch kick;
  SnarePatch snare;
  HatPatch hat;
  float clapDecay = 0.12f;
  float crashDecay = 1.1f;
};

// Mono samples of one hit at full scale times velocity.
std::vector<float> RenderDrum(const DrumKit& kit, Drum drum, float velocity, Rng rng);

}  // namespace quor::songgen

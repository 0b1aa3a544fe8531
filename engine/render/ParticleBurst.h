#pragma once
// Particles emitted at once at a time of the system's cycle, optionally repeated.
#include "engine/render/MinMaxCurve.h"

namespace eng {

struct ParticleBurst {
  float time = 0;          // seconds into the cycle
  MinMaxCurve count = 30;  // rounded to whole particles; a random count between two is drawn each time
  int cycleCount = 1;      // how often it fires per cycle; 0 repeats until the cycle ends
  float repeatInterval = 0.01f;
  float probability = 1;  // chance that a firing emits anything

  bool operator==(const ParticleBurst&) const = default;
};

}  // namespace eng

/*
 * Exposes an audio analyser as a frame count and a lookup run per call.
 */
#include "charts/OnsetFrames.h"

#include "engine/audio/OnsetAnalyser.h"

OnsetFrames OnsetFrames::Of(const eng::OnsetAnalyser& analyser) {
  return {analyser.frameCount(), [&analyser](int frame) { return analyser.OnsetStrength(frame); }};
}

#pragma once
// Pitched voices: a subtractive synth with unison, a sub oscillator and two-operator FM, enough
// for basses, pads, keys and leads.
#include "tools/songgen/Rng.h"
#include "tools/songgen/StereoBuffer.h"

namespace quor::songgen {

enum class Wave { Sine, Triangle, Saw, Square, Fm };

struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.2f;     // seconds, time constant towards sustain
  float sustain = 0.7f;   // level
  float release = 0.1f;   // seconds
};

struct TonePatch {
  Wave wave = Wave::Saw;
  float pulseWidth = 0.5f;  // square only
  int unison = 1;
  float detuneCents = 0.0f;  // spread between the outermost unison voices
  float width = 0.0f;        // stereo spread of the unison voices, 0..1
  Envelope amp;
  float cutoffHz = 18000.0f;
  float cutoffEnvHz = 0.0f;  // added at the note start, decaying with filterDecay
  float filterDecay = 0.2f;
  float resonance = 0.1f;
  float sub = 0.0f;  // sine an octave below
  float fmRatio = 1.0f;
  float fmIndex = 0.0f;
  float fmDecay = 0.5f;
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float drive = 0.0f;  // tanh saturation, 0 = clean
  float gain = 1.0f;
};

float MidiToHz(float pitch);

// Adds one note to out from frame start: gateFrames held, then the release.
void RenderTone(const TonePatch& patch, float pitch, int start, int gateFrames, float velocity, float pan,
                Rng rng, StereoBuffer& out);

}  // namespace quor::songgen

/*
 * Renders single drum hits as mono samples. RenderDrum picks a voice and its settings from the
 * kit, and the voice works sample by sample: an oscillator, noise or both, shaped by filters and
 * decaying envelopes. Velocity is applied last as a plain gain, so a soft hit is quieter but has
 * the same tone. The random stream comes in by value, so the same stream state gives the same
 * noise.
 */
#include "tools/songgen/DrumSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/songgen/Filters.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// After six time constants the level is e^-6, about 0.0025 of the start.
constexpr float kTailDecays = 6.0f;  // a hit is cut after this many decay time constants

int FramesFor(float decaySeconds) {
  return static_cast<int>(decaySeconds * kTailDecays * kSampleRate);
}

std::vector<float> Kick(const KickPatch& p, Rng& rng) {
  std::vector<float> out(FramesFor(p.ampDecay));
  float phase = 0.0f;
  // Brings a full-scale tone back to 1 after the tanh, so drive adds saturation without raising
  // the peak: drive 0.4 gives a gain of 2.2 and a norm of about 1.02.
  float norm = 1.0f / std::tanh(1.0f + p.drive * 3.0f);
  OnePole clickFilter;
  clickFilter.Set(1500.0f);
  Decay sweep(p.pitchDecay), body(p.ampDecay), clickDecay(0.004f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    // With the default patch the pitch starts at 160 Hz and is near 90 Hz after 35 ms.
    float hz = p.endHz + (p.startHz - p.endHz) * sweep.Next();
    phase += hz / kSampleRate;
    // Only the fraction of a cycle is kept, so the float doesn't lose precision in a long hit.
    phase -= std::floor(phase);
    float attack = std::min(1.0f, t / 0.0008f);
    float tone = std::sin(kTwoPi * phase) * body.Next() * attack;
    tone = std::tanh(tone * (1.0f + p.drive * 3.0f)) * norm;
    float click = clickFilter.High(rng.Bipolar()) * p.click * clickDecay.Next();
    out[i] = tone * 0.9f + click;
  }
  return out;
}

std::vector<float> Snare(const SnarePatch& p, Rng& rng) {
  std::vector<float> out(FramesFor(p.noiseDecay));
  Svf rattle;
  rattle.Set(p.noiseHz, 0.2f);
  float phase1 = 0.0f, phase2 = 0.0f;
  Decay bend(0.01f), toneDecay(p.toneDecay), noiseDecay(p.noiseDecay);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float sweep = 1.0f + 0.5f * bend.Next();
    phase1 += p.toneHz * sweep / kSampleRate;
    phase2 += p.toneHz * 1.62f * sweep / kSampleRate;
    phase1 -= std::floor(phase1);
    phase2 -= std::floor(phase2);
    float tone = (std::sin(kTwoPi * phase1) + 0.5f * std::sin(kTwoPi * phase2)) * toneDecay.Next();
    rattle.Process(rng.Bipolar());
    float noise = (rattle.High() + 0.3f * rattle.Band()) * noiseDecay.Next();
    float attack = std::min(1.0f, t / 0.0005f);
    out[i] = attack * (tone * p.toneMix + noise * (1.0f - p.toneMix));
  }
  return out;
}

std::vector<float> Clap(float decay, Rng& rng) {
  // The extra fortieth of a second makes up for most of the 33 ms the bursts take before the tail.
  std::vector<float> out(FramesFor(decay) + kSampleRate / 40);
  Svf body;
  body.Set(1300.0f, 0.45f);
  constexpr float kBurstGap = 0.011f;  // several hands, slightly apart
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float env = 0.0f;
    for (int b = 0; b < 3; ++b) {
      // Bursts start at 0, 11 and 22 ms, each from full level; the tail takes over at 33 ms.
      float tb = t - b * kBurstGap;
      if (tb >= 0.0f && tb < kBurstGap) env = std::max(env, std::exp(-tb / 0.003f));
    }
    float tail = t - 3 * kBurstGap;
    if (tail >= 0.0f) env = std::max(env, 0.8f * std::exp(-tail / decay));
    body.Process(rng.Bipolar());
    out[i] = body.Band() * 2.2f * env;
  }
  return out;
}

std::vector<float> Metal(float decay, float cutoffHz, float gain, Rng& rng) {
  std::vector<float> out(FramesFor(decay));
  Svf hiss;
  hiss.Set(cutoffHz, 0.3f);
  Svf air;
  air.Set(cutoffHz * 1.4f, 0.0f);
  Decay fall(decay);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    hiss.Process(rng.Bipolar());
    // Two high-passes in series cut the lows more steeply than one.
    air.Process(hiss.High());
    float attack = std::min(1.0f, t / 0.0004f);
    out[i] = (air.High() + 0.4f * hiss.Band()) * fall.Next() * attack * gain;
  }
  return out;
}

}  // namespace

std::vector<float> RenderDrum(const DrumKit& kit, Drum drum, float velocity, Rng rng) {
  std::vector<float> out;
  switch (drum) {
    case Drum::Kick:
      out = Kick(kit.kick, rng);
      break;
    case Drum::Snare:
      out = Snare(kit.snare, rng);
      break;
    case Drum::Clap:
      out = Clap(kit.clapDecay, rng);
      break;
    case Drum::ClosedHat:
      out = Metal(kit.hat.closedDecay, kit.hat.cutoffHz, 0.9f, rng);
      break;
    case Drum::OpenHat:
      out = Metal(kit.hat.openDecay, kit.hat.cutoffHz * 0.9f, 0.7f, rng);
      break;
    case Drum::Crash:
      out = Metal(kit.crashDecay, kit.hat.cutoffHz * 0.6f, 0.55f, rng);
      break;
  }
  for (float& s : out) s *= velocity;
  return out;
}

}  // namespace quor::songgen

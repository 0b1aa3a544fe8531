/*
 * Renders single notes and adds them to a stereo buffer. For each frame RenderTone sends the
 * unison oscillators and the sub through a low-pass filter per side, then saturation, then the
 * level envelope. Oscillator phases run from 0 to 1 and advance by frequency over sample rate. All
 * running state lives inside the call, so no note affects the next and overlapping notes simply
 * sum.
 */
#include "tools/songgen/ToneSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/songgen/Filters.h"

namespace quor::songgen {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Size of the per-voice arrays in RenderTone, which clamps the patch's unison to it.
constexpr int kMaxUnison = 5;
constexpr int kFilterBlock = 16;        // frames between filter coefficient updates
constexpr float kVibratoDelay = 0.18f;  // seconds before vibrato sets in, as a player would

// Band-limited step correction for saw and square edges.
float PolyBlep(float t, float dt) {
  // t is the phase since the edge and dt the phase step per sample, so only the samples next to an
  // edge change. Right after it, t = 0 gives -1; half a sample later, -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// The triangle needs no correction because it has corners but no jumps. For the saw, the
// correction brings both sides of the wrap to 0 instead of leaping from 1 to -1.
float Oscillator(const TonePatch& patch, float phase, float dt, float modulator) {
  switch (patch.wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    case Wave::Saw:
      return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    case Wave::Square: {
      float pw = patch.pulseWidth;
      float v = phase < pw ? 1.0f : -1.0f;
      // Moves the falling edge at pw to phase 0 so PolyBlep can smooth it too: with pw 0.25, phase
      // 0.3 becomes 0.05.
      float shifted = phase + 1.0f - pw;
      shifted -= std::floor(shifted);
      return v + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
    }
    case Wave::Fm:
      return std::sin(kTwoPi * phase + modulator);
  }
  return 0.0f;
}

// Linear attack, exponential decay to the sustain level, then a quadratic release from wherever
// the level was when the gate closed.
class EnvelopeRunner {
 public:
  EnvelopeRunner(const Envelope& env, int gateFrames)
      : gateFrames_(gateFrames),
        attackFrames_(std::max(1, static_cast<int>(std::max(env.attack, 0.002f) * kSampleRate))),
        releaseFrames_(std::max(1.0f, std::max(env.release, 0.005f) * kSampleRate)),
        sustain_(env.sustain),
        decayStep_(std::exp(-1.0f / (std::max(env.decay, 1e-3f) * kSampleRate))) {}

  float Next() {
    float out = 0.0f;
    if (frame_ < gateFrames_) {
      if (frame_ < attackFrames_) {
        level_ = static_cast<float>(frame_ + 1) / attackFrames_;
      } else {
        // The distance to sustain shrinks to about 37% per decay time: with sustain 0.25, a note
        // at 1.0 is near 0.53 one decay time later.
        level_ = sustain_ + (level_ - sustain_) * decayStep_;
      }
      out = level_;
    } else {
      // level_ stays frozen from here on, and the squared fade scales it: halfway through the
      // release a quarter is left.
      float x = (frame_ - gateFrames_) / releaseFrames_;
      out = x >= 1.0f ? 0.0f : level_ * (1.0f - x) * (1.0f - x);
    }
    ++frame_;
    return out;
  }

 private:
  int frame_ = 0;
  int gateFrames_;
  int attackFrames_;
  float releaseFrames_;
  float sustain_;
  float decayStep_;
  float level_ = 0.0f;
};

}  // namespace

// Pitch 69 is 440 Hz and twelve steps double or halve it, so 57 gives 220. Fractions work as well.
float MidiToHz(float pitch) {
  return 440.0f * std::pow(2.0f, (pitch - 69.0f) / 12.0f);
}

void RenderTone(const TonePatch& patch, float pitch, int start, int gateFrames, float velocity, float pan,
                Rng rng, StereoBuffer& out) {
  if (start < 0 || start >= out.Frames() || gateFrames <= 0) return;
  // Uses the same 5 ms floor as EnvelopeRunner; a shorter value here would cut the tail before it
  // reaches zero and click.
  int releaseFrames = static_cast<int>(std::max(patch.amp.release, 0.005f) * kSampleRate);
  int total = std::min(gateFrames + releaseFrames, out.Frames() - start);

  int voices = std::clamp(patch.unison, 1, kMaxUnison);
  std::array<float, kMaxUnison> phase{}, ratio{}, gainLeft{}, gainRight{};
  for (int v = 0; v < voices; ++v) {
    // A single voice gets 0, which avoids dividing by zero; three voices get -1, 0 and 1.
    float spread = voices > 1 ? (2.0f * v / (voices - 1) - 1.0f) : 0.0f;  // -1..1
    ratio[v] = std::pow(2.0f, spread * patch.detuneCents * 0.5f / 1200.0f);
    // Random starting phases keep the voices from all peaking together at the start of the note.
    phase[v] = static_cast<float>(rng.Uniform());
    float p = std::clamp(pan + spread * patch.width, -1.0f, 1.0f);
    // Equal-power pan, normalised so that the unison sum keeps one voice's level.
    float angle = (p + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    // A centred single voice gets cos(45°) * sqrt(2) = 1 on each side.
    gainLeft[v] = std::cos(angle) * std::numbers::sqrt2_v<float> / std::sqrt(static_cast<float>(voices));
    gainRight[v] = std::sin(angle) * std::numbers::sqrt2_v<float> / std::sqrt(static_cast<float>(voices));
  }

  float baseHz = MidiToHz(pitch);
  float subPhase = 0.0f, modPhase = 0.0f, vibPhase = 0.0f;
  Svf filterLeft, filterRight;
  EnvelopeRunner envelope(patch.amp, gateFrames);
  Decay fmDecay(patch.fmDecay);
  Decay filterDecay(patch.filterDecay);
  // Scales the tanh so that an input of 1 still comes out as 1; drive then lifts quiet parts more
  // than peaks.
  float driveNorm = patch.drive > 0.0f ? 1.0f / std::tanh(1.0f + patch.drive) : 1.0f;
  float level = velocity * patch.gain;

  for (int i = 0; i < total; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    // Advanced every frame although read only once per block, or the sweep would run 16 times too
    // slowly.
    float filterEnv = filterDecay.Next();
    if (i % kFilterBlock == 0) {
      float cutoff = patch.cutoffHz + patch.cutoffEnvHz * filterEnv;
      filterLeft.Set(cutoff, patch.resonance);
      filterRight.Set(cutoff, patch.resonance);
    }
    float hz = baseHz;
    if (patch.vibratoCents > 0.0f && t > kVibratoDelay) {
      // Depth ramps up over 0.3 s, reaching its full value 0.48 s into the note.
      float depth = std::min(1.0f, (t - kVibratoDelay) / 0.3f) * patch.vibratoCents;
      hz *= std::pow(2.0f, depth * std::sin(kTwoPi * vibPhase) / 1200.0f);
      vibPhase += patch.vibratoHz / kSampleRate;
      vibPhase -= std::floor(vibPhase);
    }
    float modulator = 0.0f;
    if (patch.wave == Wave::Fm) {
      modulator = patch.fmIndex * fmDecay.Next() * std::sin(kTwoPi * modPhase);
      modPhase += hz * patch.fmRatio / kSampleRate;
      modPhase -= std::floor(modPhase);
    }

    float left = 0.0f, right = 0.0f;
    for (int v = 0; v < voices; ++v) {
      float dt = hz * ratio[v] / kSampleRate;
      float s = Oscillator(patch, phase[v], dt, modulator);
      phase[v] += dt;
      phase[v] -= std::floor(phase[v]);
      left += s * gainLeft[v];
      right += s * gainRight[v];
    }
    // Added after panning, so the sub stays centred whatever the pan and width.
    if (patch.sub > 0.0f) {
      float s = patch.sub * std::sin(kTwoPi * subPhase);
      subPhase += 0.5f * hz / kSampleRate;
      subPhase -= std::floor(subPhase);
      left += s;
      right += s;
    }
    filterLeft.Process(left);
    filterRight.Process(right);
    left = filterLeft.Low();
    right = filterRight.Low();
    if (patch.drive > 0.0f) {
      left = std::tanh(left * (1.0f + patch.drive)) * driveNorm;
      right = std::tanh(right * (1.0f + patch.drive)) * driveNorm;
    }
    // Applied after the saturation, so a fading note keeps its distortion instead of cleaning up.
    float env = envelope.Next() * level;
    out.left[start + i] += left * env;
    out.right[start + i] += right * env;
  }
}

}  // namespace quor::songgen

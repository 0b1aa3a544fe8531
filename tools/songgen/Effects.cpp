/*
 * Processes whole stereo buffers in one call and keeps no state between calls. The reverb and the
 * echo return only the wet signal, as long as the send, so a tail running past the end is cut off.
 * Ducking instead changes the bus in place.
 */
#include "tools/songgen/Effects.h"

#include <algorithm>
#include <cmath>

#include "tools/songgen/Filters.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {
namespace {

// Mutually prime delay lengths at 44.1 kHz; the right channel's are a little longer for width.
constexpr int kCombFrames[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassFrames[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kReverbInput = 0.015f;
constexpr float kReverbOutput = 3.0f;
constexpr float kEchoDarkeningHz = 4500.0f;
constexpr float kDuckAttack = 0.005f;  // seconds
constexpr float kDuckRecover = 0.09f;  // time constant, seconds

// Reads the oldest sample, then overwrites it with the input plus the filtered output. damping is
// the share of the old filter state that is kept: 0 leaves the loop unfiltered, more makes the
// highs fade faster.
class Comb {
 public:
  explicit Comb(int frames) : line_(frames, 0.0f) {}
  float Process(float in, float feedback, float damping) {
    float out = line_[pos_];
    store_ = out * (1.0f - damping) + store_ * damping;
    line_[pos_] = in + store_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float store_ = 0.0f;
};

// A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one line length apart, which
// thickens the combs' echoes.
class Allpass {
 public:
  explicit Allpass(int frames) : line_(frames, 0.0f) {}
  float Process(float in) {
    float delayed = line_[pos_];
    line_[pos_] = in + delayed * 0.5f;
    pos_ = (pos_ + 1) % line_.size();
    return delayed - in;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
};

// out must already hold at least send.Frames() samples. Both channels get the same mono input;
// only spread, which lengthens each delay line, makes them differ.
void ReverbChannel(const StereoBuffer& send, std::vector<float>& out, int spread, float feedback,
                   float damping) {
  std::vector<Comb> combs;
  for (int frames : kCombFrames) combs.emplace_back(frames + spread);
  std::vector<Allpass> allpasses;
  for (int frames : kAllpassFrames) allpasses.emplace_back(frames + spread);
  for (int i = 0; i < send.Frames(); ++i) {
    float in = (send.left[i] + send.right[i]) * kReverbInput;
    float sum = 0.0f;
    for (Comb& comb : combs) sum += comb.Process(in, feedback, damping);
    for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
    out[i] = sum * kReverbOutput;
  }
}

}  // namespace

StereoBuffer Reverberate(const StereoBuffer& send, float room, float damping) {
  StereoBuffer wet(send.Frames());
  // Stays between 0.7 and 0.98, below 1, so that the combs die away; room 0.5 gives 0.84.
  float feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
  float damp = 0.4f * std::clamp(damping, 0.0f, 1.0f);
  ReverbChannel(send, wet.left, 0, feedback, damp);
  ReverbChannel(send, wet.right, kStereoSpread, feedback, damp);
  return wet;
}

StereoBuffer PingPongDelay(const StereoBuffer& send, int delayFrames, float feedback) {
  StereoBuffer wet(send.Frames());
  if (delayFrames <= 0) return wet;
  std::vector<float> left(delayFrames, 0.0f), right(delayFrames, 0.0f);
  OnePole toneLeft, toneRight;
  toneLeft.Set(kEchoDarkeningHz);
  toneRight.Set(kEchoDarkeningHz);
  size_t pos = 0;
  for (int i = 0; i < send.Frames(); ++i) {
    float outLeft = left[pos];
    float outRight = right[pos];
    float in = 0.5f * (send.left[i] + send.right[i]);
    // The first echo comes from the left, the next from the right, and so on.
    left[pos] = toneLeft.Low(in + outRight * feedback);
    // With a delay of 100 frames, a click at 0 sounds left at 100, right at 200 and left again at
    // 300. Feedback applies once per round trip and must stay below 1 for the echo to fade.
    right[pos] = toneRight.Low(outLeft);
    pos = (pos + 1) % left.size();
    wet.left[i] = outLeft;
    wet.right[i] = outRight;
  }
  return wet;
}

// kickFrames must be in ascending order, since next only moves forward.
void DuckUnderKicks(StereoBuffer& bus, const std::vector<int>& kickFrames, float depth) {
  if (depth <= 0.0f || kickFrames.empty()) return;
  size_t next = 0;
  int last = -1;
  for (int i = 0; i < bus.Frames(); ++i) {
    while (next < kickFrames.size() && kickFrames[next] <= i) last = kickFrames[next++];
    if (last < 0) continue;
    float t = static_cast<float>(i - last) / kSampleRate;
    // Rises to 1 over 5 ms, then falls off: at depth 0.5 the gain drops to 0.5 and is back to
    // about 0.82 after 95 ms.
    float dip = t < kDuckAttack ? t / kDuckAttack : std::exp(-(t - kDuckAttack) / kDuckRecover);
    float gain = 1.0f - depth * dip;
    bus.left[i] *= gain;
    bus.right[i] *= gain;
  }
}

}  // namespace quor::songgen

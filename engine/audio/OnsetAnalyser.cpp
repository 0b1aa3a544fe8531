#include "engine/audio/OnsetAnalyser.h"

#include <aubio/aubio.h>

#include <string_view>
#include <utility>

#include "engine/audio/OnsetScore.h"
#include "engine/kernel/Log.h"

namespace eng {
namespace {

// aubio's phase vocoder windows the last kWindowSize samples it was given. Feeding it this many
// zeros first makes call k + 1 window exactly samples [k * kFrameSpacing, k * kFrameSpacing +
// kWindowSize) of the clip; call 0 only primes it.
constexpr int kLeadIn = 2 * OnsetAnalyser::kFrameSpacing - OnsetAnalyser::kWindowSize;
static_assert(kLeadIn >= 0);

// Rises of the raw function smaller than this are too small to hear. Methods whose function is a
// level (hfc, energy) need none: the score's share of the local level covers them. Spectral flux
// is a difference and sits near 0 on any steady sound: a full-scale chord wobbles by under 1 unit
// from frame to frame, a click at -40 dBFS rises by about 250.
struct MethodFloor {
  std::string_view method;
  float minDeviation;
};
constexpr MethodFloor kMethodFloors[] = {{"specflux", 2.0f}};

float MethodFloorOf(std::string_view method) {
  for (const MethodFloor& floor : kMethodFloors)
    if (floor.method == method) return floor.minDeviation;
  return 0.0f;
}

}  // namespace

struct OnsetAnalyser::Detector {
  aubio_onset_t* onset = nullptr;
  fvec_t* hop = nullptr;
  fvec_t* found = nullptr;

  Detector(const char* method, int frequency) {
    onset = new_aubio_onset(method, kWindowSize, kFrameSpacing, static_cast<uint_t>(frequency));
    hop = new_fvec(kFrameSpacing);
    found = new_fvec(1);
  }
  ~Detector() {
    if (onset) del_aubio_onset(onset);
    del_fvec(hop);
    del_fvec(found);
  }
  Detector(const Detector&) = delete;
  Detector& operator=(const Detector&) = delete;
};

OnsetAnalyser::OnsetAnalyser(std::string method) : method_(std::move(method)) {}

OnsetAnalyser::~OnsetAnalyser() = default;

void OnsetAnalyser::AnalyseNewSong(std::shared_ptr<const AudioClip> clip) {
  if (!clip) {
    Log::Error("audio: onset analysis of no clip");
    return;
  }
  if (clip == clip_ && phase_ != Phase::Idle) {
    if (phase_ == Phase::Done && onReady_) {
      auto onReady = onReady_;
      onReady();
    }
    return;
  }
  clip_ = std::move(clip);
  reader_ = std::make_unique<ClipReader>(clip_);
  frameCount_ = static_cast<int>(clip_->samples() / kFrameSpacing);
  odf_.assign(static_cast<size_t>(frameCount_), 0.0f);
  strength_.assign(static_cast<size_t>(frameCount_), 0.0f);
  calls_ = 0;
  scored_ = 0;
  songDeviation_ = 0;
  detector_ = std::make_unique<Detector>(method_.c_str(), clip_->frequency());
  if (!detector_->onset) {
    // The analysis still ends, with no onsets, so that whoever waits on it goes on.
    Log::Error("audio: aubio has no onset method '" + method_ + "'");
    detector_.reset();
  }
  phase_ = Phase::Analysing;
}

int OnsetAnalyser::Pump(int budget) {
  if (phase_ != Phase::Analysing && phase_ != Phase::Scoring) return 0;
  int steps = 0;
  bool finished = SettlePhase();
  while (!finished && steps < budget) {
    if (phase_ == Phase::Analysing)
      StepAnalysis();
    else
      StepScore();
    ++steps;
    finished = SettlePhase();
  }
  if (finished && onReady_) {
    // Copied first: the callback may start the next analysis.
    auto onReady = onReady_;
    onReady();
  }
  return steps;
}

bool OnsetAnalyser::SettlePhase() {
  if (phase_ == Phase::Analysing && (!detector_ || calls_ == frameCount_ + 1)) {
    songDeviation_ = SongDeviation(odf_);
    phase_ = Phase::Scoring;
  }
  if (phase_ == Phase::Scoring && scored_ == frameCount_) {
    Finish();
    return true;
  }
  return false;
}

void OnsetAnalyser::StepAnalysis() {
  const int channels = clip_->channels();
  const int64_t first = static_cast<int64_t>(calls_) * kFrameSpacing - kLeadIn;
  for (int n = 0; n < kFrameSpacing; ++n) {
    const float* frame = reader_->Frame(first + n);
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += frame[c];
    detector_->hop->data[n] = sum / static_cast<float>(channels);
  }
  aubio_onset_do(detector_->onset, detector_->hop, detector_->found);
  if (calls_ > 0) odf_[static_cast<size_t>(calls_ - 1)] = aubio_onset_get_descriptor(detector_->onset);
  ++calls_;
}

void OnsetAnalyser::StepScore() {
  // A window that runs past the end of the clip sees the sound cut off, which reads as an onset.
  const bool windowInside = static_cast<int64_t>(scored_) * kFrameSpacing + kWindowSize <= clip_->samples();
  strength_[static_cast<size_t>(scored_)] =
      windowInside ? OnsetScore(odf_, scored_, songDeviation_, MethodFloorOf(method_)) : 0.0f;
  ++scored_;
}

void OnsetAnalyser::Finish() {
  phase_ = Phase::Done;
  detector_.reset();
  reader_.reset();
}

std::optional<float> OnsetAnalyser::OnsetStrength(int frame) const {
  if (phase_ != Phase::Done || frame < 0 || frame >= frameCount_) return std::nullopt;
  const float strength = strength_[static_cast<size_t>(frame)];
  if (!(strength > 0)) return std::nullopt;
  return strength;
}

}  // namespace eng

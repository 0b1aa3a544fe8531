#include "engine/audio/OnsetAnalyser.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "engine/audio/BandFlux.h"
#include "engine/audio/OnsetScore.h"
#include "engine/audio/RealFft.h"
#include "engine/kernel/Log.h"

namespace eng {
namespace {

constexpr int kHalfWindow = OnsetAnalyser::kWindowSize / 2;
// Samples of the window ahead of the hop it is centred on: what one hop must have read.
constexpr int kLookAhead = kHalfWindow;

// Rises of the raw function smaller than this are too small to hear. Methods whose function is a
// level (hfc, energy) need none: the score's share of the local level covers them. Flux functions
// are differences and sit near 0 on any steady sound. aubio's spectral flux: a full-scale chord
// wobbles by under 1 unit from hop to hop, a click at -40 dBFS rises by about 250. Band flux is
// in log units summed over 114 bands: a plucked note rises by 20 to 60, a pad's swell by
// under 1 a hop.
struct MethodFloor {
  std::string_view method;
  float minDeviation;
};
constexpr MethodFloor kMethodFloors[] = {{"bandflux", 2.0f}, {"specflux", 2.0f}};

float MethodFloorOf(std::string_view method) {
  for (const MethodFloor& floor : kMethodFloors)
    if (floor.method == method) return floor.minDeviation;
  return 0.0f;
}

// aubio's functions that read the phase; the others are spared computing it.
constexpr std::string_view kPhaseMethods[] = {"complex", "phase", "wphase"};

}  // namespace

struct OnsetAnalyser::Detector {
  aubio_fft_t* fft = nullptr;
  fvec_t* input = nullptr;
  fvec_t* spectrum = nullptr;  // aubio's packed real and imaginary parts
  cvec_t* grain = nullptr;
  aubio_specdesc_t* specdesc = nullptr;
  fvec_t* value = nullptr;
  // Band flux reads only magnitudes: its own transform, which allocates nothing per hop.
  std::unique_ptr<BandFlux> bandFlux;
  std::unique_ptr<RealFft> realFft;
  std::vector<float> windowed, magnitudes;
  bool needsPhase = false;
  std::vector<float> hann;

  Detector(std::string_view method, int frequency) {
    if (method == OnsetAnalyser::kDefaultMethod) {
      bandFlux = std::make_unique<BandFlux>(kWindowSize, frequency);
      realFft = std::make_unique<RealFft>(kWindowSize);
      windowed.resize(kWindowSize);
      magnitudes.resize(kWindowSize / 2 + 1);
    } else {
      specdesc = new_aubio_specdesc(std::string(method).c_str(), kWindowSize);
      if (!specdesc) return;
      value = new_fvec(1);
      for (std::string_view phaseMethod : kPhaseMethods) needsPhase = needsPhase || method == phaseMethod;
    }
    hann.resize(kWindowSize);
    for (int n = 0; n < kWindowSize; ++n)
      hann[static_cast<size_t>(n)] =
          static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / kWindowSize));
    if (bandFlux) return;
    fft = new_aubio_fft(kWindowSize);
    input = new_fvec(kWindowSize);
    spectrum = new_fvec(kWindowSize);
    grain = new_cvec(kWindowSize);
  }
  ~Detector() {
    if (fft) del_aubio_fft(fft);
    if (input) del_fvec(input);
    if (spectrum) del_fvec(spectrum);
    if (grain) del_cvec(grain);
    if (specdesc) del_aubio_specdesc(specdesc);
    if (value) del_fvec(value);
  }
  Detector(const Detector&) = delete;
  Detector& operator=(const Detector&) = delete;

  bool usable() const { return bandFlux || fft; }

  float Next(const std::vector<float>& window) {
    if (bandFlux) {
      for (size_t n = 0; n < windowed.size(); ++n) windowed[n] = window[n] * hann[n];
      realFft->Magnitudes(windowed.data(), magnitudes.data());
      return bandFlux->Next(magnitudes.data());
    }
    for (int n = 0; n < kWindowSize; ++n)
      input->data[n] = window[static_cast<size_t>(n)] * hann[static_cast<size_t>(n)];
    aubio_fft_do_complex(fft, input, spectrum);
    aubio_fft_get_norm(spectrum, grain);
    if (needsPhase) aubio_fft_get_phas(spectrum, grain);
    aubio_specdesc_do(specdesc, grain, value);
    return value->data[0];
  }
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
  // One analysis step more than there are frames: an onset late in the last frame is still seen.
  odf_.assign(static_cast<size_t>(kHopsPerFrame) * static_cast<size_t>(frameCount_ + 1), 0.0f);
  strength_.assign(static_cast<size_t>(frameCount_), 0.0f);
  analysed_ = 0;
  scored_ = 0;
  songDeviation_ = 0;
  // The window before hop 0: silence up to the clip's start, then its first samples.
  window_.assign(kWindowSize, 0.0f);
  const int firstRead = kLookAhead - kDetectionHop;
  ReadMono(0, firstRead, window_.data() + (kWindowSize - firstRead));
  detector_ = std::make_unique<Detector>(method_, clip_->frequency());
  if (!detector_->usable()) {
    // The analysis still ends, with no onsets, so that whoever waits on it goes on.
    Log::Error("audio: aubio has no onset method '" + method_ + "'");
    detector_.reset();
  }
  phase_ = Phase::Analysing;
}

void OnsetAnalyser::ReadMono(int64_t first, int count, float* out) {
  const int channels = clip_->channels();
  const float scale = 1.0f / static_cast<float>(channels);
  while (count > 0) {
    const float* frames = reader_->Frame(first);
    const int run = static_cast<int>(std::min<int64_t>(count, reader_->RunFrom(first)));
    // Mono and stereo, nearly every song, get loops the compiler can vectorise.
    if (channels == 1) {
      std::copy(frames, frames + run, out);
    } else if (channels == 2) {
      for (int n = 0; n < run; ++n) out[n] = (frames[2 * n] + frames[2 * n + 1]) * scale;
    } else {
      for (int n = 0; n < run; ++n) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += frames[n * channels + c];
        out[n] = sum * scale;
      }
    }
    first += run;
    out += run;
    count -= run;
  }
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
  if (phase_ == Phase::Analysing && (!detector_ || analysed_ == frameCount_ + 1)) {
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
  for (int h = 0; h < kHopsPerFrame; ++h) AnalyseHop(analysed_ * kHopsPerFrame + h);
  ++analysed_;
}

void OnsetAnalyser::AnalyseHop(int hop) {
  std::copy(window_.begin() + kDetectionHop, window_.end(), window_.begin());
  const int64_t first = static_cast<int64_t>(hop) * kDetectionHop + kLookAhead - kDetectionHop;
  ReadMono(first, kDetectionHop, window_.data() + (kWindowSize - kDetectionHop));
  odf_[static_cast<size_t>(hop)] = detector_->Next(window_);
}

void OnsetAnalyser::StepScore() {
  // The last frame also scores the hops past it.
  const int first = scored_ * kHopsPerFrame;
  const int end = scored_ + 1 == frameCount_ ? static_cast<int>(odf_.size()) : first + kHopsPerFrame;
  for (int hop = first; hop < end; ++hop) ScoreHop(hop);
  ++scored_;
}

void OnsetAnalyser::ScoreHop(int hop) {
  // A window that runs past the end of the clip sees the sound cut off, which some functions read
  // as an onset.
  if (static_cast<int64_t>(hop) * kDetectionHop + kLookAhead > clip_->samples()) return;
  const float score = OnsetScore(odf_, hop, songDeviation_, MethodFloorOf(method_));
  if (!(score > 0)) return;
  // The peak of a window centred on the hop lies on the attack itself: measured on plucks, chords,
  // drums and clicks, the median offset is within 5 ms of the attack for each, so no shift.
  const double at = (hop + PeakOffset(odf_, hop)) * kDetectionHop;
  const long frame = std::lround(at / kFrameSpacing);
  if (frame < 0 || frame >= frameCount_) return;
  float& strength = strength_[static_cast<size_t>(frame)];
  strength = std::max(strength, score);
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

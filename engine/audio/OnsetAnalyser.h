#pragma once
// Onset strength per analysis frame of a clip, for the chart generator.
//
// Frame i covers the clip's mono mix over samples [i * kFrameSpacing, i * kFrameSpacing +
// kWindowSize), zero past the end. There are floor(samples / kFrameSpacing) frames: every frame
// starts inside the clip and the partial hop at the very end gets none.
//
// aubio computes the raw onset function per frame; OnsetScore.h turns it into a strength on which
// "above 3.0" picks out real onsets. OnsetStrength answers a value only at frames that are local
// peaks of the function, so a frame without an onset has none.
//
// The work runs step-wise in Pump, which the owner calls once per frame on the main thread: each
// call does at most `budget` steps (one step decodes and analyses one frame, or scores one), so
// the frame loop never waits for a whole song. The ready callback fires from Pump, after isDone()
// has become true.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReader.h"

namespace eng {

class OnsetAnalyser {
 public:
  static constexpr int kFrameSpacing = 1470;
  static constexpr int kWindowSize = 2048;
  // About 2 s of a song analysed per call, some 4 ms of work: a 3-minute song takes 170 calls.
  static constexpr int kDefaultBudget = 64;
  // Chosen by measurement: on drum tracks over a chord bed at 90, 128 and 170 BPM it found 98.8 %
  // of the hits with no false onset, against 96 % (kl) and 88 % (hfc) for the next best methods
  // (OnsetAnalyserTest measures them all).
  static constexpr const char* kDefaultMethod = "specflux";

  explicit OnsetAnalyser(std::string method = kDefaultMethod);
  ~OnsetAnalyser();
  OnsetAnalyser(const OnsetAnalyser&) = delete;
  OnsetAnalyser& operator=(const OnsetAnalyser&) = delete;

  // Starts analysing clip, dropping any analysis under way. The clip whose analysis is already
  // held (the same clip object) is not analysed again: the ready callback fires at once instead.
  void AnalyseNewSong(std::shared_ptr<const AudioClip> clip);
  // Does at most budget steps of the current analysis; answers the steps done (0 when idle).
  int Pump(int budget = kDefaultBudget);

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  const std::string& method() const { return method_; }
  bool isDone() const { return phase_ == Phase::Done; }
  int frameCount() const { return frameCount_; }
  // The strength of the onset at a frame of a finished analysis; none when the frame holds no
  // onset, lies outside the clip, or the analysis is not done.
  std::optional<float> OnsetStrength(int frame) const;
  void SetOnReady(std::function<void()> onReady) { onReady_ = std::move(onReady); }

 private:
  enum class Phase { Idle, Analysing, Scoring, Done };

  // Moves to the next phase when the current one has no step left; true when that finished it.
  bool SettlePhase();
  void StepAnalysis();
  void StepScore();
  void Finish();

  // aubio's detector and its buffers for the clip under analysis.
  struct Detector;

  std::string method_;
  std::function<void()> onReady_;
  std::shared_ptr<const AudioClip> clip_;
  std::unique_ptr<ClipReader> reader_;
  Phase phase_ = Phase::Idle;
  int frameCount_ = 0;
  std::unique_ptr<Detector> detector_;
  int calls_ = 0;  // aubio calls made; call k + 1 yields frame k
  int scored_ = 0;
  float songDeviation_ = 0;
  std::vector<float> odf_;
  std::vector<float> strength_;
};

}  // namespace eng

#pragma once
// Onset strength per analysis frame of a clip, for the chart generator.
//
// Frames are kFrameSpacing samples apart and frame i stands for the moment i * kFrameSpacing of
// the clip: an onset is reported in the frame nearest to where it lies in the music, so the time
// a chart gives a frame is the time of its sound. There are floor(samples / kFrameSpacing)
// frames: every frame lies inside the clip and the partial hop at the very end gets none.
//
// Underneath, an onset function is computed every kDetectionHop samples from the clip's mono mix
// (a Hann window of kWindowSize samples centred on the hop). Its peaks are placed between hops
// and given to the nearest frame. OnsetScore.h turns the function into a strength on which
// "above 3.0" picks out real onsets. OnsetStrength answers a value only at frames that hold a
// peak, so a frame without an onset has none. MP3 files need no shift: their decoder drops the
// encoder's delay (the chart tests show it on an encoded click track).
//
// The work runs step-wise in Pump, which the owner calls once per frame on the main thread: each
// call does at most `budget` steps (one step decodes and analyses one frame's samples, or scores
// one frame's hops), so the frame loop never waits for a whole song. The ready callback fires
// from Pump, after isDone() has become true.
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
  // 23 ms: a longer window sees an attack while its centre is still well before it.
  static constexpr int kWindowSize = 1024;
  static constexpr int kHopsPerFrame = 3;
  static constexpr int kDetectionHop = kFrameSpacing / kHopsPerFrame;  // about 11 ms
  // About 2 s of a song analysed per call, some 2 ms of work: a 3-minute song takes 170 calls.
  static constexpr int kDefaultBudget = 64;
  // Chosen by measurement (OnsetAnalyserTest and the chart tests measure them all): on melodies,
  // chords, band mixes and drums it finds the notes without answering a pad's swell or a
  // singer's vibrato, where aubio's functions (all also offered by name) do.
  static constexpr const char* kDefaultMethod = "bandflux";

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
  // count frames of the clip from first, mixed to mono.
  void ReadMono(int64_t first, int count, float* out);
  void StepAnalysis();
  void AnalyseHop(int hop);
  void StepScore();
  void ScoreHop(int hop);
  void Finish();

  // The detection function and its buffers for the clip under analysis.
  struct Detector;

  std::string method_;
  std::function<void()> onReady_;
  std::shared_ptr<const AudioClip> clip_;
  std::unique_ptr<ClipReader> reader_;
  Phase phase_ = Phase::Idle;
  int frameCount_ = 0;
  std::unique_ptr<Detector> detector_;
  int analysed_ = 0;  // analysis steps done
  int scored_ = 0;
  float songDeviation_ = 0;
  std::vector<float> window_;  // the mono samples of the hop under analysis
  std::vector<float> odf_;     // one value per detection hop
  std::vector<float> strength_;
};

}  // namespace eng

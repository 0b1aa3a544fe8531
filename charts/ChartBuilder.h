#pragma once
// The steps of a chart generation that run within one frame: from the onsets of an analysed
// clip to the finished, sorted note list with its background marks.
#include <cstdint>
#include <vector>

#include "charts/ChartResult.h"
#include "charts/ChartSettings.h"
#include "charts/OnsetFrames.h"
#include "charts/noteStruct.h"

namespace eng {
class RandomSource;
}

struct BuiltChart {
  // Written: the list is complete and ready for the writer; otherwise why there is no chart.
  ChartOutcome outcome = ChartOutcome::NoNotes;
  std::vector<noteStruct> notes;
  float speed = 0;
};

class ChartBuilder {
 public:
  static constexpr int kFrameSpacing = 1470;  // samples between analysis frames
  static constexpr float kStrengthThreshold = 3.0f;
  static constexpr float kEdgeMargin = 1.0f;  // s at each end of the clip without notes
  static constexpr float kRandomBlockChance = 0.3f;
  static constexpr float kFirstBackgroundShare = 0.66f;  // of the clip length, then one share less
  static constexpr float kBackgroundShareStep = 0.33f;

  ChartBuilder(const ChartSettings& settings, eng::RandomSource& random)
      : settings_(settings), random_(random) {}

  // height is the canvas height in UI units: the drawn note speed times it gives canvas units
  // per second, which fixes the shortest gap between notes and the length of long notes.
  BuiltChart Build(const OnsetFrames& onsets, float clipLength, int64_t clipSamples, int height);

  // Taps at strong onsets, at least tapTime seconds after the previous tap, away from both ends.
  std::vector<noteStruct> OnsetPass(const OnsetFrames& onsets, float clipLength, int64_t clipSamples,
                                    float tapTime) const;
  // noteSpeed in canvas units per second. Swallowed notes are only marked.
  void LongNotePass(std::vector<noteStruct>& list, float noteSpeed);
  void CheckPointPos(std::vector<noteStruct>& list);
  void AddDoubleNotes(std::vector<noteStruct>& list);
  void MarkBackgrounds(std::vector<noteStruct>& list, float clipLength);

 private:
  // A pattern whose first lane differs from the current one.
  int PickModel(int currentLane);

  ChartSettings settings_;
  eng::RandomSource& random_;
};

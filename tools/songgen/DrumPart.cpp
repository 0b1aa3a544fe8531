/*
 * Writes the song's drum hits bar by bar and step by step. VoicesFor decides from the section and
 * the bar's place in it which drums may sound; the groove's step patterns decide where and how
 * loud. In the last bar before a change, a fill or, in a break, a build-up takes over from the
 * patterns. Every hit passes through DrumWriter, which adds swing and jitter, and the list is
 * sorted by beat at the end.
 */
#include "tools/songgen/DrumPart.h"

#include <algorithm>

#include "tools/songgen/StepPattern.h"

namespace quor::songgen {
namespace {

constexpr float kHumanise = 0.06f;  // relative velocity jitter
constexpr int kFillStart = 12;      // a fill takes the bar's last beat
constexpr float kGhostHat = 0.3f;

struct BarVoices {
  bool snare = false, clap = false, openHat = false, hat = true, crash = false;
  bool hatGhosts = false;  // sixteenth ghost hats in the gaps of the hat line
  bool fill = false, buildUp = false;
};

BarVoices VoicesFor(const BarPlan& bar) {
  BarVoices v;
  switch (bar.kind) {
    case SectionKind::Intro:
      // A long intro brings the snare in for its second half.
      v.snare = bar.index >= 4 && bar.index >= bar.sectionBars / 2;
      break;
    case SectionKind::Verse:
      v.snare = true;
      v.crash = bar.index == 0;
      break;
    case SectionKind::Chorus:
      v.snare = v.clap = v.openHat = v.hatGhosts = true;
      v.crash = bar.index == 0 || bar.index % 8 == 0;
      break;
    case SectionKind::Break:
      v.snare = true;
      v.buildUp = bar.lastBeforeChange;
      break;
    case SectionKind::Outro:
      v.snare = bar.index < 4;
      v.crash = bar.index == 0;
      break;
  }
  // Breaks are left out because they lead into the next section with a build-up instead.
  v.fill = bar.lastBeforeChange && bar.kind != SectionKind::Break;
  return v;
}

// Keeps references to the list and the random stream, so both must outlive it.
class DrumWriter {
 public:
  DrumWriter(std::vector<DrumHit>& hits, Rng& rng, float swing) : hits_(hits), rng_(rng), swing_(swing) {}

  void Hit(int bar, int step, Drum drum, float velocity, bool swung = false) {
    // Silent steps return before the jitter is drawn, so they don't move the random stream on.
    if (velocity <= 0.0f) return;
    // Swing delays odd steps by a share of a step: with 0.2, step 3 sounds at 3.2.
    double offset = swung && step % 2 == 1 ? swing_ : 0.0;
    float v = std::clamp(velocity * (1.0f + kHumanise * rng_.Bipolar()), 0.05f, 1.0f);
    hits_.push_back({bar * kBeatsPerBar + (step + offset) / kStepsPerBeat, drum, v});
  }

 private:
  std::vector<DrumHit>& hits_;
  Rng& rng_;
  double swing_;
};

}  // namespace

std::vector<DrumHit> ComposeDrums(const StyleSheet& style, const std::vector<BarPlan>& bars, Rng rng) {
  std::vector<DrumHit> hits;
  DrumWriter writer(hits, rng, style.swing);
  for (size_t b = 0; b < bars.size(); ++b) {
    const BarPlan& bar = bars[b];
    const int index = static_cast<int>(b);
    const DrumGroove& groove = bar.kind == SectionKind::Break ? style.breakGroove : style.groove;
    BarVoices voices = VoicesFor(bar);
    if (voices.crash) writer.Hit(index, 0, Drum::Crash, 0.8f);

    for (int step = 0; step < kStepsPerBar; ++step) {
      bool inFill = (voices.fill || voices.buildUp) && step >= kFillStart;
      // A zero velocity makes Hit drop the kick, which leaves the last beat to the snare.
      writer.Hit(index, step, Drum::Kick,
                 DrumStepVelocity(StepAt(groove.kick, step)) * (inFill ? 0.0f : 1.0f));
      if (voices.buildUp) {
        // Eighths, then sixteenths, rising to the drop.
        bool on = step < 8 ? step % 2 == 0 : true;
        // Climbs evenly from 0.3 on step 0 to 1.0 on the bar's last step, before jitter.
        if (on) writer.Hit(index, step, Drum::Snare, 0.3f + 0.7f * step / (kStepsPerBar - 1));
        continue;
      }
      if (inFill) {
        writer.Hit(index, step, Drum::Snare, step % 2 == 0 ? 0.7f : 0.95f);
        continue;
      }
      if (voices.snare) writer.Hit(index, step, Drum::Snare, DrumStepVelocity(StepAt(groove.snare, step)));
      if (voices.clap) writer.Hit(index, step, Drum::Clap, DrumStepVelocity(StepAt(groove.clap, step)));
      // An open hat chokes the closed one on its step, as on a real pair of cymbals.
      float open = voices.openHat ? DrumStepVelocity(StepAt(groove.openHat, step)) : 0.0f;
      if (open > 0.0f) {
        writer.Hit(index, step, Drum::OpenHat, open, true);
      } else if (voices.hat) {
        float hat = DrumStepVelocity(StepAt(groove.hat, step));
        if (hat == 0.0f && voices.hatGhosts && step % 2 == 1) hat = kGhostHat;
        writer.Hit(index, step, Drum::ClosedHat, hat, true);
      }
    }
  }
  // Stable, so hits on the same beat stay in the order written, with crash and kick first.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const DrumHit& a, const DrumHit& b) { return a.beat < b.beat; });
  return hits;
}

}  // namespace quor::songgen

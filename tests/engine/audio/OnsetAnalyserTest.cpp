/*
 * Runs the onset analyser over synthetic sound whose hit times are known and scores what it
 * reports. A test hands a clip to AnalyseNewSong, pumps until isDone, gathers the frames whose
 * strength exceeds kKeep and matches them to the true hits. The later fixture watches the pumping
 * itself: the step budget, the ready callback, replacing a song midway and streaming from a file.
 * Strengths can be read once the analysis is done, so the scoring helpers come after RunToEnd.
 */
#include "engine/audio/OnsetAnalyser.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TestSignals.h"
#include "engine/kernel/Log.h"

namespace {

using eng::OnsetAnalyser;
using quor::test::DrumTrack;
using quor::test::kRate;

// 1470 samples at 44100 Hz, which makes 30 frames a second; the frame numbers below rest on that.
constexpr int kSpacing = OnsetAnalyser::kFrameSpacing;
// The chart generator keeps frames above this.
constexpr float kKeep = 3.0f;

// The guard bounds the loop, so an analyser that never finishes makes a test fail instead of hang.
void RunToEnd(OnsetAnalyser& analyser) {
  for (int guard = 0; !analyser.isDone() && guard < 1000000; ++guard) analyser.Pump(1000);
}

// A frame without a strength is skipped like a weak one, so an unfinished analysis gives an empty
// list rather than an error.
std::vector<int> StrongFrames(const OnsetAnalyser& analyser, int from = 0) {
  std::vector<int> frames;
  for (int i = from; i < analyser.frameCount(); ++i)
    if (auto strength = analyser.OnsetStrength(i); strength && *strength > kKeep) frames.push_back(i);
  return frames;
}

// Score of one or more tracks: hits are the true onsets, found the reported frames, matched the
// pairs between them. With 10 hits, 9 found and 8 matched, recall is 0.8, precision 8 / 9, extra
// 0.1 and f1 16 / 19. A zero denominator answers 0 instead of dividing.
struct Match {
  int hits = 0;
  int found = 0;
  int matched = 0;
  double recall() const { return hits ? static_cast<double>(matched) / hits : 0.0; }
  double precision() const { return found ? static_cast<double>(matched) / found : 0.0; }
  double extra() const { return hits ? static_cast<double>(found - matched) / hits : 0.0; }
  double f1() const { return hits + found ? 2.0 * matched / (hits + found) : 0.0; }
  // Adds counts, not ratios, so a track with more hits weighs more in the pooled score.
  Match& operator+=(const Match& other) {
    hits += other.hits;
    found += other.found;
    matched += other.matched;
    return *this;
  }
};

// Each strong frame may claim one hit whose frame (the hop it starts in) is within one frame.
Match MatchHits(const std::vector<int>& frames, const std::vector<int64_t>& hits) {
  Match match{static_cast<int>(hits.size()), static_cast<int>(frames.size()), 0};
  std::vector<bool> claimed(hits.size(), false);
  for (int frame : frames) {
    for (size_t h = 0; h < hits.size(); ++h) {
      // Integer division gives the hop a hit starts in: sample 60000 is in hop 40, so frames 39 to
      // 41 may claim it. A claimed hit is passed over, which leaves a second report of the same
      // hit unmatched and counted as extra.
      if (claimed[h] || std::abs(frame - static_cast<int>(hits[h] / kSpacing)) > 1) continue;
      claimed[h] = true;
      ++match.matched;
      break;
    }
  }
  return match;
}

Match Analyse(const std::string& method, const DrumTrack& track) {
  OnsetAnalyser analyser(method);
  analyser.AnalyseNewSong(quor::test::MonoClip("track", track.samples));
  RunToEnd(analyser);
  return MatchHits(StrongFrames(analyser), track.hits);
}

TEST(OnsetAnalyser, FrameCountIsWholeHopsOfTheClip) {
  // Lengths on both sides of a hop boundary: 1469 samples give 0 frames, 1470 and 1471 give 1, and
  // 2939 still give 1 because a partial hop is not counted.
  for (int64_t samples : {int64_t{0}, int64_t{1469}, int64_t{1470}, int64_t{1471}, int64_t{2 * 1470 - 1},
                          int64_t{kRate}, int64_t{30 * kRate + 17}}) {
    SCOPED_TRACE(samples);
    OnsetAnalyser analyser;
    analyser.AnalyseNewSong(quor::test::MonoClip("n", std::vector<float>(static_cast<size_t>(samples))));
    RunToEnd(analyser);
    EXPECT_TRUE(analyser.isDone());
    EXPECT_EQ(analyser.frameCount(), samples / kSpacing);
  }
}

TEST(OnsetAnalyser, AClickIsReportedInTheFrameNearestToWhereItStarts) {
  // Frame k stands for sample k * 1470; clicks at several offsets from frame 40, on both sides of
  // the midpoint to frame 41.
  constexpr int kHalfFrame = kSpacing / 2;
  constexpr int kSlack = kRate / 200;  // 5 ms
  const struct {
    int offset;
    int frame;
  } cases[] = {{0, 40}, {200, 40}, {600, 40}, {900, 41}, {1100, 41}, {1469, 41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const int64_t at = 40 * kSpacing + c.offset;
    // The 10 s interval is longer than the 4 s track, so there is exactly one click.
    DrumTrack track = quor::test::MakeClickTrack(4.0, static_cast<double>(at) / kRate, 10.0);
    // The position went through seconds and back; this makes sure rounding returned the same
    // sample before frames are judged by it.
    ASSERT_EQ(track.hits.front(), at);
    OnsetAnalyser analyser;
    analyser.AnalyseNewSong(quor::test::MonoClip("click", track.samples));
    RunToEnd(analyser);
    const std::vector<int> frames = StrongFrames(analyser);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LE(std::abs(frames[0] * kSpacing - at), kHalfFrame + kSlack);
    // Away from the midpoint there is no doubt which frame is nearest.
    if (std::abs(c.offset - kHalfFrame) > kSlack) {
      // Reached for offsets 0, 200, 1100 and 1469. Offsets 600 and 900 lie within 220 samples of
      // the midpoint at 735, where either neighbour is accepted.
      EXPECT_EQ(frames[0], c.frame);
    }
  }
}

TEST(OnsetAnalyser, FindsEveryClickOfAClickTrackAndNothingElse) {
  // Clicks from 1.5 s to 30.5 s, 59 in all. Half a second is 15 whole hops, so they all start
  // exactly on a frame.
  const DrumTrack track = quor::test::MakeClickTrack(31.0, 1.5, 0.5);
  OnsetAnalyser analyser;
  analyser.AnalyseNewSong(quor::test::MonoClip("clicks", track.samples));
  RunToEnd(analyser);
  const Match match = MatchHits(StrongFrames(analyser), track.hits);
  // Both equalities are needed: the first rules out missed clicks, the second rules out extra
  // frames.
  EXPECT_EQ(match.matched, match.hits);
  EXPECT_EQ(match.found, match.hits);
}

TEST(OnsetAnalyser, SteadySoundAndSilenceHaveNoOnsets) {
  std::vector<float> chord = quor::test::Sine(440.0, 10.0, 0.5f);
  const std::vector<float> low = quor::test::Sine(233.0, 10.0, 0.3f);
  for (size_t n = 0; n < chord.size(); ++n) chord[n] += low[n];
  const struct {
    const char* label;
    std::vector<float> samples;
    int from;  // the start of a sound is an onset
  } cases[] = {{"chord", chord, 6}, {"silence", std::vector<float>(10 * kRate), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    OnsetAnalyser analyser;
    analyser.AnalyseNewSong(quor::test::MonoClip(c.label, c.samples));
    RunToEnd(analyser);
    EXPECT_EQ(analyser.frameCount(), 10 * kRate / kSpacing);
    EXPECT_EQ(StrongFrames(analyser, c.from), std::vector<int>());
  }
}

// Drum tracks at three tempos, shared by the measurement and the acceptance test.
class DrumTracks : public testing::Test {
 protected:
  // Built once for the suite, since the tests only read the tracks. The tempo doubles as the noise
  // seed, so each track has its own repeatable pattern.
  static void SetUpTestSuite() {
    tracks_ = new std::vector<DrumTrack>;
    for (double bpm : kTempos)
      tracks_->push_back(quor::test::MakeDrumTrack(bpm, 30.0, static_cast<uint32_t>(bpm)));
  }
  static void TearDownTestSuite() {
    delete tracks_;
    tracks_ = nullptr;
  }

  // tracks_ is filled in this order, so one index serves both; a tempo added here gets its track
  // without other changes.
  static constexpr double kTempos[] = {90.0, 128.0, 170.0};
  static std::vector<DrumTrack>* tracks_;
};

std::vector<DrumTrack>* DrumTracks::tracks_ = nullptr;

TEST_F(DrumTracks, TheDefaultMethodFindsTheHitsAtEveryTempo) {
  for (size_t t = 0; t < tracks_->size(); ++t) {
    SCOPED_TRACE(kTempos[t]);
    const Match match = Analyse(OnsetAnalyser::kDefaultMethod, (*tracks_)[t]);
    EXPECT_GE(match.recall(), 0.9);
    EXPECT_LE(match.extra(), 0.1);
  }
}

// The default method is a measured choice. On drums alone it must keep up with every detection
// function aubio offers, on the same tracks, through the same scoring, and answer no false
// onset; it gives up a little of the softest hits (fills, ghost hats), which the score leaves
// out of busy grooves on purpose. Where it must be best is music of every kind: the chart tests
// compare the methods there.
TEST_F(DrumTracks, TheDefaultMethodKeepsUpWithAubiosMethods) {
  constexpr double kMaxShortfall = 0.03;  // of F1
  const char* const methods[] = {"bandflux", "energy",   "hfc", "complex", "phase",
                                 "wphase",   "specdiff", "kl",  "mkl",     "specflux"};
  // chosen starts at -1 so that the test fails if the default method is missing from the list: -1
  // can never reach bestOther minus 0.03.
  double bestOther = 0, chosen = -1, chosenPrecision = 0;
  std::string table = "method     recall  precision  F1     (90/128/170 BPM recall)\n";
  for (const char* method : methods) {
    Match all;
    std::string perTempo;
    for (const DrumTrack& track : *tracks_) {
      const Match match = Analyse(method, track);
      all += match;
      char cell[16];
      std::snprintf(cell, sizeof cell, " %.3f", match.recall());
      perTempo += cell;
    }
    char line[128];
    std::snprintf(line, sizeof line, "%-10s %.3f   %.3f      %.3f %s\n", method, all.recall(),
                  all.precision(), all.f1(), perTempo.c_str());
    table += line;
    if (std::string(method) == OnsetAnalyser::kDefaultMethod) {
      chosen = all.f1();
      chosenPrecision = all.precision();
    } else {
      bestOther = std::max(bestOther, all.f1());
    }
  }
  // Goes into the test report as a property; the table is also printed, so it can be read when the
  // test passes.
  RecordProperty("onset_methods", table);
  std::printf("%s", table.c_str());
  EXPECT_GE(chosen, bestOther - kMaxShortfall) << table;
  EXPECT_GE(chosenPrecision, 0.99) << table;
}

class PumpedAnalysis : public testing::Test {
 protected:
  void SetUp() override {
    clip_ = quor::test::MonoClip("drums", quor::test::MakeDrumTrack(120.0, 20.0, 3).samples);
    // Replaces nothing but a count: ready_ tells how often the analyser has reported completion.
    analyser_.SetOnReady([this] { ++ready_; });
  }

  OnsetAnalyser analyser_;
  std::shared_ptr<eng::AudioClip> clip_;
  int ready_ = 0;
};

TEST_F(PumpedAnalysis, EachPumpDoesAtMostItsBudgetAndReportsOnlyAtTheEnd) {
  constexpr int kBudget = 16;
  analyser_.AnalyseNewSong(clip_);
  const int frames = analyser_.frameCount();
  // 20 s at 30 frames a second is 600, known before the first pump.
  EXPECT_EQ(frames, 20 * kRate / kSpacing);
  int steps = 0, pumps = 0;
  while (!analyser_.isDone()) {
    // The loop condition has just said the analysis is unfinished, so a report seen here would
    // have come too early.
    EXPECT_EQ(ready_, 0);
    EXPECT_FALSE(analyser_.OnsetStrength(frames / 2).has_value());
    const int done = analyser_.Pump(kBudget);
    // Zero steps before the end would mean no progress, and a caller pumping once per game frame
    // would wait forever.
    ASSERT_GE(done, 1);
    ASSERT_LE(done, kBudget);
    steps += done;
    ++pumps;
    ASSERT_LT(pumps, 10000);
  }
  EXPECT_EQ(ready_, 1);
  // Every frame is analysed and then scored, one step each (plus one step priming aubio).
  EXPECT_GE(steps, 2 * frames);
  EXPECT_LE(steps, 2 * frames + 1);
  // 1200 steps in budgets of 16 need at least 75 pumps, so the work was really spread out.
  EXPECT_GE(pumps, 2 * frames / kBudget);
  EXPECT_FALSE(StrongFrames(analyser_).empty());

  // Pumping a finished analysis does no work and does not call back again.
  EXPECT_EQ(analyser_.Pump(kBudget), 0);
  EXPECT_EQ(ready_, 1);
}

TEST_F(PumpedAnalysis, TheSameClipAgainIsReadyAtOnceAndANewOneStartsOver) {
  analyser_.AnalyseNewSong(clip_);
  RunToEnd(analyser_);
  const std::vector<int> first = StrongFrames(analyser_);
  analyser_.AnalyseNewSong(clip_);
  // The second report comes from within AnalyseNewSong, with no pump in between, so a caller must
  // expect the callback during that call.
  EXPECT_EQ(ready_, 2);
  EXPECT_TRUE(analyser_.isDone());
  EXPECT_EQ(analyser_.Pump(), 0);

  // Another clip object (even with the same sound) is analysed anew, dropping the old result.
  auto shorter = quor::test::MonoClip(
      "drums", std::vector<float>(clip_->data().begin(), clip_->data().begin() + 5 * kRate));
  analyser_.AnalyseNewSong(shorter);
  EXPECT_FALSE(analyser_.isDone());
  EXPECT_EQ(analyser_.frameCount(), 5 * kRate / kSpacing);
  RunToEnd(analyser_);
  EXPECT_EQ(ready_, 3);
  const std::vector<int> prefix = StrongFrames(analyser_, 0);
  ASSERT_FALSE(prefix.empty());
  // The onsets of the shared first seconds are the same (the last half second scores differently:
  // its surroundings changed).
  for (int frame : prefix) {
    // Frames in the last 20 of 150 are skipped. The check runs one way: an onset of the short clip
    // must exist in the long one, not the reverse.
    if (frame < analyser_.frameCount() - 20) {
      EXPECT_NE(std::find(first.begin(), first.end(), frame), first.end()) << frame;
    }
  }
}

TEST_F(PumpedAnalysis, ANewSongDuringAnAnalysisReplacesIt) {
  analyser_.AnalyseNewSong(clip_);
  // 100 steps of about 1200 leave the first analysis unfinished when the next song arrives.
  analyser_.Pump(100);
  auto silence = quor::test::MonoClip("quiet", std::vector<float>(3 * kRate));
  analyser_.AnalyseNewSong(silence);
  RunToEnd(analyser_);
  // One report for two songs: the abandoned analysis never calls back.
  EXPECT_EQ(ready_, 1);
  EXPECT_EQ(analyser_.clip(), silence);
  EXPECT_EQ(analyser_.frameCount(), 3 * kRate / kSpacing);
  EXPECT_TRUE(StrongFrames(analyser_).empty());
}

TEST_F(PumpedAnalysis, TheReadyCallbackMayStartTheNextAnalysis) {
  auto next = quor::test::MonoClip("next", std::vector<float>(2 * kRate));
  analyser_.SetOnReady([&] {
    ++ready_;
    // Without this check the callback would start another analysis of next each time next
    // completes. The restart happens inside Pump, and RunToEnd carries on because isDone is false
    // again.
    if (analyser_.clip() == clip_) analyser_.AnalyseNewSong(next);
  });
  analyser_.AnalyseNewSong(clip_);
  RunToEnd(analyser_);
  EXPECT_EQ(ready_, 2);
  EXPECT_EQ(analyser_.clip(), next);
}

TEST_F(PumpedAnalysis, AStreamedFileGivesTheSameStrengthsAsTheClipInMemory) {
  quor::test::TempFolder folder("quor-audio");
  const std::string path = quor::test::FileIn(folder, "drums.wav");
  // A float format stores the samples unrounded, which the exact comparison of strengths below
  // depends on.
  ASSERT_TRUE(quor::test::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, clip_->data(), 1, kRate));
  auto streamed = eng::AudioClip::Load(path, eng::ClipLoad::Stream);
  ASSERT_TRUE(streamed);
  analyser_.AnalyseNewSong(clip_);
  RunToEnd(analyser_);
  OnsetAnalyser fromFile;
  fromFile.AnalyseNewSong(streamed);
  RunToEnd(fromFile);
  ASSERT_EQ(fromFile.frameCount(), analyser_.frameCount());
  for (int i = 0; i < analyser_.frameCount(); ++i)
    ASSERT_EQ(fromFile.OnsetStrength(i), analyser_.OnsetStrength(i)) << i;
}

TEST(OnsetAnalyserErrors, AnUnknownMethodEndsWithNoOnsetsAndNoClipIsRefused) {
  eng::LogCapture log;
  OnsetAnalyser analyser("no-such-method");
  int ready = 0;
  analyser.SetOnReady([&] { ++ready; });
  // The failure still ends in a done state with one callback, so code waiting for the report is
  // not left hanging.
  analyser.AnalyseNewSong(quor::test::MonoClip("x", quor::test::Sine(440.0, 2.0, 0.5f)));
  RunToEnd(analyser);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "no onset method 'no-such-method'"));
  EXPECT_TRUE(analyser.isDone());
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(StrongFrames(analyser).empty());

  OnsetAnalyser other;
  // Refusing a null clip differs from an unknown method: nothing is started, so isDone stays false
  // and Pump has no work.
  other.AnalyseNewSong(nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "onset analysis of no clip"));
  EXPECT_FALSE(other.isDone());
  EXPECT_EQ(other.Pump(), 0);
}

}  // namespace

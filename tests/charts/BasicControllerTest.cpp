/*
 * Generates charts from synthetic clips and checks the reported outcome, the note list and the
 * file written. A generation is a handshake over the static DIYNotesWriter::isWriting: the caller
 * raises it, hands over a clip, and steps engine frames until the generator lowers it. Outcomes
 * arrive through a callback that appends to results_, so a missing or doubled report shows in the
 * count. The fixture gives the generator a seeded random source and a temporary output folder,
 * which makes charts repeatable and their files easy to find.
 */
#include "charts/BasicController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <thread>

#include "tests/support/FileText.h"
#include "charts/DIYNotesWriter.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Random.h"
#include "gameplay/RunHooks.h"
#include "ui/localisation/LanguageManager.h"
#include "tests/charts/ChartSignals.h"
#include "tests/support/TempFolder.h"

namespace {

using quor::test::Clicks;
using quor::test::DrumHits;
using quor::test::Grid;
using quor::test::MonoClip;

// Length in seconds of an analysis frame of 1470 samples. Notes can be placed no finer than this,
// so it serves as the matching tolerance.
constexpr double kFrameSeconds = 1470.0 / quor::test::kChartRate;

std::string ReadAll(const std::filesystem::path& path) {
  return quor::test::FileText(path);
}

class BasicControllerTest : public ::testing::Test {
 protected:
  // The engine is reset before the generator is created, as the generator hangs on an engine
  // object. Screen height, folder and settings are in place before a clip is handed over.
  void SetUp() override {
    eng::Engine::Reset();
    generator_ = eng::GameObject::Create("DIYMgr")->AddComponent<BasicController>();
    generator_->SetScreenHeight(1920);
    generator_->SetOutputFolder(folder_.path() / "DIYNotes");
    generator_->SetRandom(random_);
    // With both chances at 0 a chart holds plain taps, so its notes can be compared one to one
    // with the onsets; tests that want long or double notes replace these settings.
    generator_->SetSettings(Settings(0, 0));
    generator_->SetOnFinished([this](const ChartResult& result) { results_.push_back(result); });
  }
  void TearDown() override { eng::Engine::Reset(); }

  static ChartSettings Settings(float longChance, float doubleChance) {
    ChartSettings settings;
    settings.longNoteChance = longChance;
    settings.speedA = 1.0f;
    settings.speedB = 1.5f;
    settings.doubleNoteChance = doubleChance;
    settings.defaultLength = 200;
    return settings;
  }

  // The caller's side of the handshake: set the flag, hand over the clip, wait for the flag.
  ChartResult Generate(std::shared_ptr<eng::AudioClip> clip) {
    // Results of earlier generations are dropped so that the check for exactly one result counts
    // this one alone.
    results_.clear();
    // The flag goes up before the clip is handed over. Raised afterwards, it could overwrite the
    // end of a generation that fails at once, and the loop below would run to its cap.
    DIYNotesWriter::isWriting = true;
    generator_->SetAudioClip(std::move(clip));
    // The cap of 2000 frames is about 33 s of engine time; it turns a generation that hangs into a
    // failed expectation.
    for (int frame = 0; frame < 2000 && DIYNotesWriter::isWriting; ++frame) eng::Engine::Frame(1.0f / 60);
    EXPECT_FALSE(DIYNotesWriter::isWriting) << "the generation never ended";
    EXPECT_EQ(results_.size(), 1u);
    return results_.empty() ? ChartResult{} : results_.back();
  }

  std::filesystem::path NotesFile(const std::string& name) const {
    return folder_.path() / "DIYNotes" / name;
  }

  quor::test::TempFolder folder_;
  eng::RandomSource random_{7};
  BasicController* generator_ = nullptr;
  std::vector<ChartResult> results_;
};

// Share of the times that have a note within one analysis frame, and of the notes that have none.
struct Match {
  double found;
  double extra;
};
// Start times are whole milliseconds and the onsets are seconds, hence the division by 1000 and
// the extra 1 ms of tolerance for rounding.
Match MatchNotes(const std::vector<noteStruct>& notes, const std::vector<double>& times) {
  auto near = [](double a, double b) { return std::abs(a - b) <= kFrameSeconds + 0.001; };
  int found = 0;
  for (double t : times)
    found += std::any_of(notes.begin(), notes.end(),
                         [&](const noteStruct& n) { return near(n.StartTime / 1000.0, t); });
  int extra = 0;
  for (const noteStruct& n : notes)
    extra +=
        std::none_of(times.begin(), times.end(), [&](double t) { return near(n.StartTime / 1000.0, t); });
  // With no notes at all, extra becomes 0 / 0, which is not a number, and the comparison in the
  // caller then fails as it should.
  return {static_cast<double>(found) / times.size(), static_cast<double>(extra) / notes.size()};
}

TEST_F(BasicControllerTest, ChartsOfClickAndDrumTracksHitTheirOnsets) {
  // Irregular drum hits: gaps from 0.3 to 0.9 s.
  std::vector<double> hits;
  // The step grows after it has been added to t, so the first hits are at 1.4 and 1.7. The last
  // one stays before 43 s in a track of 44 s.
  for (double t = 1.4, step = 0.3; t < 43; t += step, step = step >= 0.9 ? 0.3 : step + 0.15)
    hits.push_back(t);
  struct Case {
    const char* name;
    std::vector<float> samples;
    std::vector<double> times;
  };
  // The onsets begin after the first second because the chart builder keeps no notes there;
  // earlier ones would count as missed.
  const Case cases[] = {
      {"clicks at 120 BPM", Clicks(40, Grid(1.5, 39, 0.5)), Grid(1.5, 39, 0.5)},
      {"drum hits", DrumHits(44, hits), hits},
  };
  for (const Case& c : cases) {
    auto clip = MonoClip(c.name, c.samples);
    const ChartResult result = Generate(clip);
    ASSERT_EQ(result.outcome, ChartOutcome::Written) << c.name;
    // The chart file takes its name from the clip, so each clip name here has to work as a file
    // name too.
    EXPECT_EQ(result.path, NotesFile(std::string(c.name) + ".txt").string());
    const std::vector<noteStruct>& notes = generator_->timePointConfigList();
    EXPECT_EQ(result.noteCount, static_cast<int>(notes.size()));
    const Match match = MatchNotes(notes, c.times);
    // Up to a tenth of the onsets may be missed and up to a tenth of the notes may be strays, so
    // the test does not hang on single borderline onsets.
    EXPECT_GE(match.found, 0.9) << c.name;
    EXPECT_LE(match.extra, 0.1) << c.name;
  }
}

TEST_F(BasicControllerTest, GeneratedChartKeepsItsInvariants) {
  generator_->SetSettings(Settings(0.3f, 0.2f));
  auto clip = MonoClip("drums", DrumHits(60, Grid(1.2, 59, 0.35)));
  const ChartResult result = Generate(clip);
  ASSERT_EQ(result.outcome, ChartOutcome::Written);
  const std::vector<noteStruct>& notes = generator_->timePointConfigList();
  // A chart of this size makes it very unlikely that chances of 0.3 and 0.2 yield no long note or
  // no double.
  ASSERT_GT(notes.size(), 50u);
  int longs = 0, doubles = 0, marks = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_GE(notes[i].Line, 1);
    EXPECT_LE(notes[i].Line, 4);
    if (i > 0) {
      EXPECT_GE(notes[i].StartTime, notes[i - 1].StartTime);
      // Notes are sorted by start, so the two halves of a double are neighbours and comparing with
      // the previous note finds them.
      doubles += notes[i].StartTime == notes[i - 1].StartTime;
    }
    if (notes[i].Id == noteStruct::kLongId) {
      ++longs;
      EXPECT_GT(notes[i].EndTime, notes[i].StartTime);
    } else {
      // A tap has no end, which is stored as 0 and not as its start time.
      EXPECT_EQ(notes[i].EndTime, 0);
    }
    marks += notes[i].Background != 0;
  }
  EXPECT_GT(longs, 0);
  EXPECT_GT(doubles, 0);
  EXPECT_EQ(marks, 2);
  EXPECT_TRUE(result.speed == 1.0f || result.speed == 1.5f);
}

// The limit is inclusive: 29.9 s is refused without leaving a file, while exactly 30.0 s gives a
// chart.
TEST_F(BasicControllerTest, ClipsUnderThirtySecondsAreRefusedAndThirtyIsEnough) {
  const ChartResult shortResult = Generate(MonoClip("short", Clicks(29.9, Grid(1.5, 29, 0.5))));
  EXPECT_EQ(shortResult.outcome, ChartOutcome::ClipTooShort);
  EXPECT_FALSE(std::filesystem::exists(NotesFile("short.txt")));

  const ChartResult exact = Generate(MonoClip("exact", Clicks(30.0, Grid(1.5, 29, 0.5))));
  EXPECT_EQ(exact.outcome, ChartOutcome::Written);
  EXPECT_TRUE(std::filesystem::exists(NotesFile("exact.txt")));
}

// Both clips last 40 s, so they pass the length check and the outcome comes from the lack of
// onsets. Held tones add the case of a clip that is audible but steady.
TEST_F(BasicControllerTest, SoundWithoutOnsetsEndsWithNoNotesAndNoFile) {
  const ChartResult silent =
      Generate(MonoClip("silence", std::vector<float>(40 * quor::test::kChartRate, 0.0f)));
  EXPECT_EQ(silent.outcome, ChartOutcome::NoNotes);
  const ChartResult held = Generate(MonoClip("held", quor::test::HeldTones(40)));
  EXPECT_EQ(held.outcome, ChartOutcome::NoNotes);
  EXPECT_FALSE(std::filesystem::exists(NotesFile("silence.txt")));
  EXPECT_FALSE(std::filesystem::exists(NotesFile("held.txt")));
}

TEST_F(BasicControllerTest, FailuresStillEndTheGeneration) {
  auto clip = MonoClip("clicks", Clicks(35, Grid(1.5, 34, 0.5)));
  // A height of 0 leaves no usable note speed, which is reported as BadSpeed before anything is
  // written.
  generator_->SetCanvasHeightSource([] { return 0; });  // no main canvas
  EXPECT_EQ(Generate(clip).outcome, ChartOutcome::BadSpeed);

  // A valid height is needed again here, or the generation would stop at the speed and never get
  // as far as the write.
  generator_->SetScreenHeight(1920);
  // A plain file at the folder's place means that no chart file can be created inside it.
  std::ofstream(folder_.path() / "blocked") << "a file where the folder should be";
  generator_->SetOutputFolder(folder_.path() / "blocked");
  EXPECT_EQ(Generate(clip).outcome, ChartOutcome::WriteFailed);

  // The output folder is still blocked, so NoClip also shows that a null clip is noticed before
  // any write.
  EXPECT_EQ(Generate(nullptr).outcome, ChartOutcome::NoClip);
}

TEST_F(BasicControllerTest, DisablingTheGeneratorMidwayEndsItAsCancelled) {
  DIYNotesWriter::isWriting = true;
  generator_->SetAudioClip(MonoClip("long", Clicks(120, Grid(1.5, 119, 0.5))));
  // One frame is enough to start on a clip of 120 s but not to finish it, which the assertion on
  // isGenerating confirms.
  eng::Engine::Frame(1.0f / 60);
  ASSERT_TRUE(generator_->isGenerating());
  generator_->SetEnabled(false);
  // No frame runs between disabling and this check, so the result and the lowered flag must come
  // from the disabling itself.
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].outcome, ChartOutcome::Cancelled);
  EXPECT_FALSE(DIYNotesWriter::isWriting);
}

TEST_F(BasicControllerTest, SameSeedGivesTheSameFileAndTheHeldAnalysisIsReused) {
  generator_->SetSettings(Settings(0.3f, 0.2f));
  auto clip = MonoClip("again", DrumHits(40, Grid(1.3, 39, 0.4)));
  random_.Seed(99);
  ASSERT_EQ(Generate(clip).outcome, ChartOutcome::Written);
  const std::string first = ReadAll(NotesFile("again.txt"));
  // The first generation has used up draws, so the source is seeded again to repeat the same
  // sequence.
  random_.Seed(99);
  ASSERT_EQ(Generate(clip).outcome, ChartOutcome::Written) << "the same clip: its analysis is ready at once";
  EXPECT_EQ(ReadAll(NotesFile("again.txt")), first);
  // The clip and its analysis are unchanged, so a different file can come from the random draws
  // alone.
  random_.Seed(100);
  ASSERT_EQ(Generate(clip).outcome, ChartOutcome::Written);
  EXPECT_NE(ReadAll(NotesFile("again.txt")), first);
}

TEST_F(BasicControllerTest, ANewGenerationCancelsTheRunningOneAndKeepsItsFlag) {
  DIYNotesWriter::isWriting = true;
  generator_->SetAudioClip(MonoClip("first", Clicks(120, Grid(1.5, 119, 0.5))));
  eng::Engine::Frame(1.0f / 60);
  ASSERT_TRUE(generator_->isGenerating());
  DIYNotesWriter::isWriting = true;  // the new caller's side of the handshake
  generator_->SetAudioClip(MonoClip("second", Clicks(35, Grid(1.5, 34, 0.5))));
  // The cancelled result is reported within SetAudioClip, before the next frame. Were the flag
  // lowered for it as well, the second caller would stop waiting at once.
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].outcome, ChartOutcome::Cancelled);
  EXPECT_TRUE(DIYNotesWriter::isWriting) << "the flag belongs to the second generation";
  // The loop is written out because Generate would clear results_ and raise the flag itself,
  // hiding what is tested here.
  for (int frame = 0; frame < 2000 && DIYNotesWriter::isWriting; ++frame) eng::Engine::Frame(1.0f / 60);
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_EQ(results_[1].outcome, ChartOutcome::Written);
  EXPECT_FALSE(std::filesystem::exists(NotesFile("first.txt")));
  EXPECT_TRUE(std::filesystem::exists(NotesFile("second.txt")));
}

TEST_F(BasicControllerTest, TooShortClipTellsThePlayerAndHidesTheLoadingWindow) {
  std::vector<std::string> shown;
  // Starting from fresh hooks keeps those of an earlier test out of the recorded list.
  RunHooks::Reset();
  RunHooks::Current().toast = [&shown](const std::string& text, float) { shown.push_back(text); };
  RunHooks::Current().windows.hideLoading = [&shown] { shown.push_back("hideLoading"); };
  EXPECT_EQ(Generate(MonoClip("short", Clicks(29.9, Grid(1.5, 29, 0.5)))).outcome, ChartOutcome::ClipTooShort);
  // The hooks refer to the local vector, so they are removed before the assertions, which may
  // leave the test early.
  RunHooks::Reset();
  ASSERT_EQ(shown.size(), 2u);
  // Both hooks write to one list, which also fixes their order: the message comes first, then the
  // loading window goes.
  EXPECT_EQ(shown[0], LanguageManager::GetValidatedString("over_30_seconds_1"));
  EXPECT_EQ(shown[1], "hideLoading");
}

// On the worker the frame loop only polls; the chart is the one the main thread would make.
TEST_F(BasicControllerTest, WorkerAnalysisGivesTheSameChart) {
  auto clip = MonoClip("worker", DrumHits(60, Grid(1.3, 59, 0.4)));
  random_.Seed(5);
  ASSERT_EQ(Generate(clip).outcome, ChartOutcome::Written);
  // The text is read now because the second generation uses the same clip name and overwrites this
  // file.
  const std::string onMain = ReadAll(NotesFile("worker.txt"));

  generator_->SetAnalyseOnWorker(true);
  random_.Seed(5);
  results_.clear();
  DIYNotesWriter::isWriting = true;
  generator_->SetAudioClip(MonoClip("worker", DrumHits(60, Grid(1.3, 59, 0.4))));  // a new clip: analysed again
  // The worker needs real time while Frame merely advances the engine's clock, so each round
  // sleeps for 1 ms; the cap allows at least 20 s.
  for (int frame = 0; frame < 20000 && DIYNotesWriter::isWriting; ++frame) {
    eng::Engine::Frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].outcome, ChartOutcome::Written);
  EXPECT_EQ(ReadAll(NotesFile("worker.txt")), onMain);
}

}  // namespace

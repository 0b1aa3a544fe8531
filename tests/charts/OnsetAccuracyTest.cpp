// Charts of music with known onset times, encoded and decoded as the shipped songs are: every tap
// must lie on a sound, close to where the sound starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "charts/ChartBuilder.h"
#include "charts/OnsetFrames.h"
#include "core/ConfigId.h"
#include "core/tables/GlobalData.h"
#include "core/tables/ItemData.h"
#include "core/tables/TableParser.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OnsetAnalyser.h"
#include "engine/kernel/Random.h"
#include "tests/charts/MusicMaterial.h"
#include "tests/support/TempFolder.h"
#include "tools/songgen/AudioFileWriter.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SongSpec.h"

namespace {

using quor::test::MusicTrack;

constexpr double kTrackSeconds = 20.0;
constexpr double kTolerance = 0.05;  // s either side of an onset
constexpr double kMinPrecision = 0.90;
constexpr double kMinRecall = 0.70;
constexpr double kMaxMedianOffsetMs = 5.0;
constexpr double kSecondsPerStrayNote = 4.0;  // music without attacks: at most one note this often
constexpr int kChartHeight = 1920;            // the importer's default screen

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path Tables() {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content" / "Tables";
}

// The shortest gap between taps that the shipped settings give: the slower of the two speeds.
float ShippedTapTime() {
  auto config = TableParser::ParseValue<GlobalData>(ReadText(Tables() / "GlobalData.txt"));
  auto items = TableParser::ParseValue<ItemData>(ReadText(Tables() / "ItemData.txt"));
  float speed = 0, length = 0;
  for (const GlobalData& row : config ? *config : std::vector<GlobalData>{})
    if (row.Index == ConfigId::HighSensitivity || row.Index == ConfigId::GeneratedNoteSpeed)
      speed = speed > 0 ? std::min(speed, row.Value) : row.Value;
  for (const ItemData& row : items ? *items : std::vector<ItemData>{})
    if (row.Id == noteStruct::kTapId) length = static_cast<float>(row.DefaultLength);
  return speed > 0 ? length / (speed * kChartHeight) : 0;
}

struct Accuracy {
  int notes = 0;
  int onsets = 0;
  int matched = 0;
  double medianOffsetMs = 0;  // note minus onset, over the matched pairs
  double precision() const { return notes ? static_cast<double>(matched) / notes : 1.0; }
  double recall() const { return onsets ? static_cast<double>(matched) / onsets : 1.0; }
};

// One-to-one: the closest note and onset pair first, then the next closest of those left.
Accuracy Measure(const std::vector<double>& notes, const std::vector<double>& onsets) {
  struct Pair {
    double offset;
    size_t note, onset;
  };
  std::vector<Pair> pairs;
  for (size_t n = 0; n < notes.size(); ++n)
    for (size_t o = 0; o < onsets.size(); ++o)
      if (std::fabs(notes[n] - onsets[o]) <= kTolerance) pairs.push_back({notes[n] - onsets[o], n, o});
  std::sort(pairs.begin(), pairs.end(),
            [](const Pair& a, const Pair& b) { return std::fabs(a.offset) < std::fabs(b.offset); });
  std::vector<bool> noteUsed(notes.size()), onsetUsed(onsets.size());
  std::vector<double> offsets;
  for (const Pair& p : pairs) {
    if (noteUsed[p.note] || onsetUsed[p.onset]) continue;
    noteUsed[p.note] = onsetUsed[p.onset] = true;
    offsets.push_back(p.offset * 1000);
  }
  Accuracy a;
  a.notes = static_cast<int>(notes.size());
  a.onsets = static_cast<int>(onsets.size());
  a.matched = static_cast<int>(offsets.size());
  if (!offsets.empty()) {
    std::sort(offsets.begin(), offsets.end());
    const size_t mid = offsets.size() / 2;
    a.medianOffsetMs = offsets.size() % 2 ? offsets[mid] : (offsets[mid - 1] + offsets[mid]) / 2;
  }
  return a;
}

TEST(MeasureAccuracy, PairsEachNoteWithOneOnsetWithinTheTolerance) {
  const struct {
    const char* label;
    std::vector<double> notes, onsets;
    int matched;
    double medianMs;
  } cases[] = {
      {"exact", {1.0, 2.0}, {1.0, 2.0}, 2, 0.0},
      {"late and early", {1.010, 2.0, 3.030}, {1.0, 2.004, 3.0}, 3, 10.0},
      {"outside the tolerance", {1.0, 2.06}, {1.0, 2.0}, 1, 0.0},
      {"two notes on one onset", {1.0, 1.02}, {1.0}, 1, 0.0},
      {"the closest pair first", {1.03, 0.99}, {1.0, 1.07}, 2, -25.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Accuracy a = Measure(c.notes, c.onsets);
    EXPECT_EQ(a.matched, c.matched);
    EXPECT_NEAR(a.medianOffsetMs, c.medianMs, 1e-6);
  }
}

// The set, encoded to MP3 as the shipped songs are, decoded and charted once for every test.
class ChartedMusic : public testing::Test {
 protected:
  struct Charted {
    MusicTrack track;
    std::shared_ptr<eng::AudioClip> clip;  // decoded once, analysed by every method
    double length = 0;
    std::vector<double> notes;  // tap starts of the default method, s
  };

  static void SetUpTestSuite() {
    tapTime_ = ShippedTapTime();
    ASSERT_GT(tapTime_, 0) << "the shipped tables give no tap time";
    charted_ = new std::vector<Charted>;
    quor::test::TempFolder folder("quor-onsets");
    for (MusicTrack& track : quor::test::MakeMusicSet(kTrackSeconds)) {
      const std::string path = (folder.path() / (track.name + ".mp3")).string();
      ASSERT_TRUE(quor::songgen::WriteSongFile(path, quor::songgen::ToPcm16(track.audio),
                                               quor::songgen::FileFormat::Mp3, track.name));
      Charted c;
      c.clip = eng::AudioClip::Load(path, eng::ClipLoad::DecodeInMemory);
      ASSERT_TRUE(c.clip);
      c.length = c.clip->length();
      c.notes = ChartNotes(*c.clip, eng::OnsetAnalyser::kDefaultMethod);
      c.track = std::move(track);
      charted_->push_back(std::move(c));
    }
  }

  static std::vector<double> ChartNotes(const eng::AudioClip& clip, const char* method) {
    eng::OnsetAnalyser analyser(method);
    // The analyser holds the clip it analyses; this one outlives it.
    analyser.AnalyseNewSong(std::shared_ptr<const eng::AudioClip>(&clip, [](const eng::AudioClip*) {}));
    while (!analyser.isDone()) analyser.Pump(1 << 20);
    ChartSettings settings;
    eng::RandomSource random(1);
    ChartBuilder builder(settings, random);
    std::vector<double> notes;
    for (const noteStruct& note :
         builder.OnsetPass(OnsetFrames::Of(analyser), clip.length(), clip.samples(), tapTime_))
      notes.push_back(note.StartTime / 1000.0);
    return notes;
  }

  static void TearDownTestSuite() {
    delete charted_;
    charted_ = nullptr;
  }

  // The onsets a chart can hold: away from the ends, where the generator places no note.
  static std::vector<double> Chartable(const Charted& c) {
    const double margin = ChartBuilder::kEdgeMargin + kTolerance;
    std::vector<double> onsets;
    for (double t : c.track.onsets)
      if (t > margin && t < c.length - margin) onsets.push_back(t);
    return onsets;
  }
  static std::vector<double> NotesInside(const Charted& c) { return NotesInside(c, c.notes); }
  static std::vector<double> NotesInside(const Charted& c, const std::vector<double>& all) {
    const double margin = ChartBuilder::kEdgeMargin + kTolerance;
    std::vector<double> notes;
    for (double t : all)
      if (t > margin && t < c.length - margin) notes.push_back(t);
    return notes;
  }

  static std::vector<Charted>* charted_;
  static float tapTime_;
};

std::vector<ChartedMusic::Charted>* ChartedMusic::charted_ = nullptr;
float ChartedMusic::tapTime_ = 0;

TEST_F(ChartedMusic, EveryTapLiesOnAnOnsetOnTime) {
  ASSERT_NE(charted_, nullptr);
  std::string table = "track            notes onsets precision recall median-offset-ms\n";
  for (const Charted& c : *charted_) {
    SCOPED_TRACE(c.track.name);
    char line[160];
    if (c.track.onsets.empty()) {
      const double charted = c.length - 2 * ChartBuilder::kEdgeMargin;
      std::snprintf(line, sizeof line, "%-16s %5zu   none   (at most %.0f)\n", c.track.name.c_str(),
                    c.notes.size(), std::floor(charted / kSecondsPerStrayNote));
      table += line;
      EXPECT_LE(static_cast<double>(c.notes.size()) * kSecondsPerStrayNote, charted);
      continue;
    }
    const Accuracy a = Measure(NotesInside(c), Chartable(c));
    std::snprintf(line, sizeof line, "%-16s %5d %6d   %.3f    %.3f  %+6.1f\n", c.track.name.c_str(), a.notes,
                  a.onsets, a.precision(), a.recall(), a.medianOffsetMs);
    table += line;
    EXPECT_GE(a.precision(), kMinPrecision);
    EXPECT_GE(a.recall(), kMinRecall);
    EXPECT_LE(std::fabs(a.medianOffsetMs), kMaxMedianOffsetMs);
  }
  std::printf("%s", table.c_str());
  RecordProperty("onset_accuracy", table);
}

// The default method is a measured choice: over the whole set it must chart better than every
// detection function aubio offers, through the same scoring. A note on music without attacks
// counts as a note on no onset.
TEST_F(ChartedMusic, TheDefaultMethodChartsTheSetBestOfAubiosMethods) {
  ASSERT_NE(charted_, nullptr);
  const char* const methods[] = {eng::OnsetAnalyser::kDefaultMethod,
                                 "energy",
                                 "hfc",
                                 "complex",
                                 "phase",
                                 "wphase",
                                 "specdiff",
                                 "kl",
                                 "mkl",
                                 "specflux"};
  std::string table = "method     precision recall  F1     notes-on-pad-and-vibrato\n";
  double chosen = -1, bestOther = 0;
  for (const char* method : methods) {
    int notes = 0, onsets = 0, matched = 0, stray = 0;
    for (const Charted& c : *charted_) {
      const std::vector<double> inside = NotesInside(c, ChartNotes(*c.clip, method));
      if (c.track.onsets.empty()) {
        stray += static_cast<int>(inside.size());
        notes += static_cast<int>(inside.size());
        continue;
      }
      const Accuracy a = Measure(inside, Chartable(c));
      notes += a.notes;
      onsets += a.onsets;
      matched += a.matched;
    }
    const double f1 = 2.0 * matched / (notes + onsets);
    char line[128];
    std::snprintf(line, sizeof line, "%-10s %.3f     %.3f   %.3f  %d\n", method,
                  notes ? static_cast<double>(matched) / notes : 1.0, static_cast<double>(matched) / onsets,
                  f1, stray);
    table += line;
    if (method == methods[0])
      chosen = f1;
    else
      bestOther = std::max(bestOther, f1);
  }
  std::printf("%s", table.c_str());
  RecordProperty("onset_methods_on_music", table);
  EXPECT_GT(chosen, bestOther) << table;
}

// libsndfile's MP3 path drops the encoder's delay and padding: a click written at sample n decodes
// at sample n, and the decoded clip is as long as the written one.
TEST(EncodedClicks, DecodeWhereTheyWereWritten) {
  const MusicTrack clicks = quor::test::MakeClickMusic(6.0, 0.5, 0.25);
  quor::test::TempFolder folder("quor-delay");
  const std::string path = (folder.path() / "clicks.mp3").string();
  ASSERT_TRUE(quor::songgen::WriteSongFile(path, quor::songgen::ToPcm16(clicks.audio),
                                           quor::songgen::FileFormat::Mp3, "clicks"));
  auto clip = eng::AudioClip::Load(path, eng::ClipLoad::DecodeInMemory);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), clicks.audio.Frames());
  const std::vector<float>& data = clip->data();
  const int channels = clip->channels();
  constexpr float kAudible = 0.2f;
  const int64_t search = static_cast<int64_t>(0.05 * quor::songgen::kSampleRate);
  for (double t : clicks.onsets) {
    const int64_t written = std::llround(t * quor::songgen::kSampleRate);
    int64_t found = -1;
    for (int64_t n = std::max<int64_t>(0, written - search); n < std::min(clip->samples(), written + search);
         ++n) {
      if (std::fabs(data[static_cast<size_t>(n * channels)]) > kAudible) {
        found = n;
        break;
      }
    }
    SCOPED_TRACE(t);
    ASSERT_GE(found, 0) << "no click near where it was written";
    // The click's first cycle rises within a few samples of its start.
    EXPECT_LE(std::abs(found - written), 4);
  }
}

}  // namespace

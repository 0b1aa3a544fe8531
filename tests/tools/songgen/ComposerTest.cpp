/*
 * Composes catalogue songs and holds each Score to musical rules instead of stored results, so a
 * song added to the catalogue is checked too. SectionsOf works out the section plan from the
 * song's length and tempo, and KindAt uses it to tell which section a beat falls in. The tests
 * cover the drum grid, swing, key, density and the returning chorus tune, and end with what the
 * seed changes.
 */
#include "tools/songgen/Composer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tools/songgen/Arrangement.h"
#include "tools/songgen/Harmony.h"
#include "tools/songgen/SongCatalogue.h"
#include "tools/songgen/StyleSheet.h"

namespace quor::songgen {
namespace {

// Composing is cheap: these tests look at whole catalogue songs, which are never rendered here.

std::vector<Section> SectionsOf(const SongSpec& song) {
  // The section checks rely on ComposeSong laying out its bars by this same plan; if it planned
  // differently, they would look in the wrong bars.
  return PlanSections(BarsToCover(song.seconds, song.bpm));
}

// Beats are cut down to whole bars: with four beats to a bar, beat 17.5 is in bar 4. A beat past
// the last bar counts as the last section, so the list must not be empty.
SectionKind KindAt(const std::vector<Section>& sections, double beat) {
  int bar = static_cast<int>(beat / kBeatsPerBar);
  for (const Section& s : sections) {
    if (bar >= s.firstBar && bar < s.firstBar + s.bars) return s.kind;
  }
  return sections.back().kind;
}

// With four steps to a beat, 2.75 is step 11 and passes, while 1.1 is step 4.4 and fails. The
// tolerance absorbs rounding in the beat sums.
bool OnSixteenth(double beat) {
  double steps = beat * kStepsPerBeat;
  return std::fabs(steps - std::round(steps)) < 1e-9;
}

TEST(Composer, KicksAndSnaresSitOnTheGridWithAKickOnEveryDownbeat) {
  for (const SongSpec& song : SongCatalogue()) {
    Score score = ComposeSong(song);
    std::vector<Section> sections = SectionsOf(song);
    std::map<int, bool> downbeatKick;
    for (const DrumHit& hit : score.drums) {
      if (hit.drum != Drum::Kick && hit.drum != Drum::Snare) continue;
      EXPECT_TRUE(OnSixteenth(hit.beat)) << song.name << " beat " << hit.beat;
      // There is no tolerance here: a kick a hair off beat 8 would pass the grid check above but
      // not count as the downbeat of bar 2.
      if (hit.drum == Drum::Kick && std::fmod(hit.beat, kBeatsPerBar) == 0.0) {
        downbeatKick[static_cast<int>(hit.beat) / kBeatsPerBar] = true;
      }
    }
    for (const Section& s : sections) {
      if (s.kind == SectionKind::Break) continue;  // the break rests the kick on purpose
      for (int bar = s.firstBar; bar < s.firstBar + s.bars; ++bar) {
        // Looking up a bar with no kick inserts false, so it fails the check like any other
        // missing downbeat.
        EXPECT_TRUE(downbeatKick[bar]) << song.name << " bar " << bar << " (" << SectionName(s.kind) << ")";
      }
    }
  }
}

TEST(Composer, HatsSwingOnlyByTheStylesSwing) {
  for (const SongSpec& song : SongCatalogue()) {
    double swing = StyleSheetFor(song.style).swing;
    for (const DrumHit& hit : ComposeSong(song).drums) {
      if (hit.drum != Drum::ClosedHat && hit.drum != Drum::OpenHat) continue;
      double steps = hit.beat * kStepsPerBeat;
      // The small addition stops a step of 6.9999999999 from being floored to 6 and read as an
      // offset of almost 1. It gives a tiny negative offset instead, which the absolute value
      // below accepts.
      double offset = steps - std::floor(steps + 1e-9);
      EXPECT_TRUE(std::fabs(offset) < 1e-9 || std::fabs(offset - swing) < 1e-9)
          << song.name << " beat " << hit.beat;
    }
  }
}

TEST(Composer, BassChordsAndMelodyStayInTheKey) {
  for (const SongSpec& song : SongCatalogue()) {
    Score score = ComposeSong(song);
    std::set<int> scale;
    // Reduces each scale note to one octave: tonic 7 in major has its seventh degree at 7 + 11 =
    // 18, stored as 6.
    for (int d = 0; d < 7; ++d) scale.insert((song.tonic + DegreeSemitones(song.mode, d)) % 12);
    // A failed ASSERT inside the lambda leaves only the lambda, so an empty part does not stop the
    // other parts from being checked.
    auto check = [&](const std::vector<Note>& notes, const char* part, int low, int high) {
      ASSERT_FALSE(notes.empty()) << song.name << " " << part;
      for (const Note& n : notes) {
        EXPECT_TRUE(scale.count(n.pitch % 12)) << song.name << " " << part << " pitch " << n.pitch;
        EXPECT_GE(n.pitch, low) << song.name << " " << part;
        EXPECT_LE(n.pitch, high) << song.name << " " << part;
        EXPECT_GT(n.length, 0.0) << song.name << " " << part;
      }
    };
    check(score.bass, "bass", 28, 56);
    check(score.chords, "chords", 40, 84);
    check(score.lead, "lead", 52, 92);
  }
}

TEST(Composer, DensityRisesFromIntroToChorusAndTheMelodyLeavesIntroAndOutro) {
  for (const SongSpec& song : SongCatalogue()) {
    Score score = ComposeSong(song);
    std::vector<Section> sections = SectionsOf(song);
    // Sections of one kind are pooled, and doubles keep the division per bar from truncating.
    // Chords are not counted as events.
    std::map<SectionKind, double> events, bars;
    for (const Section& s : sections) bars[s.kind] += s.bars;
    for (const DrumHit& hit : score.drums) events[KindAt(sections, hit.beat)] += 1;
    for (const Note& n : score.bass) events[KindAt(sections, n.beat)] += 1;
    for (const Note& n : score.lead) {
      SectionKind kind = KindAt(sections, n.beat);
      events[kind] += 1;
      EXPECT_NE(kind, SectionKind::Intro) << song.name;
      EXPECT_NE(kind, SectionKind::Outro) << song.name;
    }
    // A kind the song lacks gives 0 / 0, and every comparison with that NaN fails, so a missing
    // section cannot pass unseen.
    auto perBar = [&](SectionKind kind) { return events[kind] / bars[kind]; };
    EXPECT_LT(perBar(SectionKind::Intro), perBar(SectionKind::Verse)) << song.name;
    EXPECT_LT(perBar(SectionKind::Verse), perBar(SectionKind::Chorus)) << song.name;
    EXPECT_LT(perBar(SectionKind::Break), perBar(SectionKind::Chorus)) << song.name;
    EXPECT_LT(perBar(SectionKind::Outro), perBar(SectionKind::Chorus)) << song.name;
  }
}

TEST(Composer, ChorusesComeBackWithTheSameTune) {
  // The hook is what makes a chorus: every chorus phrase of a song repeats the first one's
  // rhythm and pitches, up to its ending bar.
  for (const SongSpec& song : SongCatalogue()) {
    Score score = ComposeSong(song);
    std::vector<Section> sections = SectionsOf(song);
    std::vector<std::vector<std::pair<double, int>>> phrases;
    for (const Section& s : sections) {
      if (s.kind != SectionKind::Chorus) continue;
      // An eight-bar chorus yields two phrases, at bars 0 and 4.
      for (int p = 0; p + 4 <= s.bars; p += 4) {
        double start = (s.firstBar + p) * kBeatsPerBar;
        std::vector<std::pair<double, int>> tune;
        for (const Note& n : score.lead) {
          // Beats are stored relative to the phrase start so that phrases from different places
          // compare equal. Only three of the four bars are taken: a phrase starting at beat 64 is
          // read up to beat 76.
          if (n.beat >= start && n.beat < start + 3 * kBeatsPerBar) tune.push_back({n.beat - start, n.pitch});
        }
        phrases.push_back(tune);
      }
    }
    // With a single phrase the loop below would compare nothing, and empty phrases would all match
    // each other.
    ASSERT_GE(phrases.size(), 2u) << song.name;
    ASSERT_FALSE(phrases[0].empty()) << song.name;
    for (size_t i = 1; i < phrases.size(); ++i)
      EXPECT_EQ(phrases[i], phrases[0]) << song.name << " phrase " << i;
  }
}

TEST(Composer, TheSeedDecidesTheTune) {
  SongSpec song = *FindSong("lemon_kite");
  Score a = ComposeSong(song);
  Score b = ComposeSong(song);
  song.seed += 1;
  Score c = ComposeSong(song);
  // Keeps start and pitch only, so note lengths play no part in the comparison.
  auto pitches = [](const std::vector<Note>& notes) {
    std::vector<std::pair<double, int>> out;
    for (const Note& n : notes) out.push_back({n.beat, n.pitch});
    return out;
  };
  EXPECT_EQ(pitches(a.lead), pitches(b.lead));
  EXPECT_EQ(pitches(a.chords), pitches(b.chords));
  EXPECT_NE(pitches(a.lead), pitches(c.lead));
}

}  // namespace
}  // namespace quor::songgen

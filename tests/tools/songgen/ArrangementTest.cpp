/*
 * Checks how a length in seconds becomes bars and how bars become sections. BarsToCover yields the
 * count that PlanSections splits into consecutive sections. Totals from 24 to 120 bars must show
 * the full song form, while the shorter ones tried here give a single chorus.
 */
#include "tools/songgen/Arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quor::songgen {
namespace {

TEST(Arrangement, BarsCoverTheWholeLength) {
  struct Case {
    double seconds, bpm;
    int bars;
  };
  // The count is seconds * bpm / 240, rounded up: 146 s at 170 BPM is 103.4 bars, so 104. A zero
  // tempo or a length of zero or less gives no bars.
  const Case cases[] = {
      {120.0, 120.0, 60},  // exactly 60 bars of 2 s
      {8.0, 80.0, 3},      // 2.67 bars: the cut bar counts
      {146.0, 170.0, 104}, {0.0, 120.0, 0}, {10.0, 0.0, 0}, {-5.0, 120.0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BarsToCover(c.seconds, c.bpm), c.bars) << c.seconds << " s at " << c.bpm;
}

TEST(Arrangement, SongsRunIntroVersesChorusesBreakOutroWithoutGaps) {
  for (int total = 24; total <= 120; ++total) {
    std::vector<Section> sections = PlanSections(total);
    ASSERT_FALSE(sections.empty()) << total;
    int bar = 0;
    for (const Section& s : sections) {
      // Starting each section where the last one ended, and ending on the total, rules out both
      // gaps and overlaps.
      EXPECT_EQ(s.firstBar, bar) << total;
      EXPECT_GT(s.bars, 0) << total;
      bar += s.bars;
    }
    EXPECT_EQ(bar, total);
    EXPECT_EQ(sections.front().kind, SectionKind::Intro) << total;
    EXPECT_EQ(sections.back().kind, SectionKind::Outro) << total;
    auto has = [&](SectionKind kind) {
      return std::any_of(sections.begin(), sections.end(), [&](const Section& s) { return s.kind == kind; });
    };
    EXPECT_TRUE(has(SectionKind::Verse)) << total;
    EXPECT_TRUE(has(SectionKind::Chorus)) << total;
    ASSERT_TRUE(has(SectionKind::Break)) << total;
    // The break leads into the last chorus, which leads into the outro.
    ASSERT_GE(sections.size(), 4u);
    // Counting back from the end needs the size check first, as the unsigned subtraction would
    // wrap on a shorter list.
    EXPECT_EQ(sections[sections.size() - 3].kind, SectionKind::Break) << total;
    EXPECT_EQ(sections[sections.size() - 2].kind, SectionKind::Chorus) << total;
    // Sections are whole phrases; only the outro takes the bars left over.
    for (size_t i = 0; i + 1 < sections.size(); ++i) EXPECT_EQ(sections[i].bars % 4, 0) << total;
    for (size_t i = 0; i + 1 < sections.size(); ++i)
      EXPECT_NE(sections[i].kind, sections[i + 1].kind) << total;
  }
}

TEST(Arrangement, ShortRendersAreOneChorus) {
  // 23 is the largest total below the 24 bars where the full form begins.
  for (int total : {1, 3, 23}) {
    std::vector<Section> sections = PlanSections(total);
    ASSERT_EQ(sections.size(), 1u) << total;
    EXPECT_EQ(sections[0].kind, SectionKind::Chorus);
    EXPECT_EQ(sections[0].bars, total);
  }
  EXPECT_TRUE(PlanSections(0).empty());
}

}  // namespace
}  // namespace quor::songgen

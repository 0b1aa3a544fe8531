/*
 * Tests the chart builder on scripted onset strengths, without any audio, both as a whole through
 * Build and pass by pass. The passes work on one note list in order: onsets become taps, some taps
 * become long notes, lanes are assigned, doubles are appended and background marks are set. A test
 * that calls passes itself has to erase the notes marked IsDelet before it assigns lanes. Chances
 * of 0 or just above 1 take luck out of a test, while rules that involve random lanes are checked
 * over many seeds.
 */
#include "charts/ChartBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/kernel/Random.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// L = 200, H = 1920 and speed 1: v = 1920 canvas units per second, a tap takes 0.10417 s to pass
// and a long note lasts 208.33 ms.
constexpr float kLength = 200;
constexpr int kHeight = 1920;
constexpr float kClipSeconds = 60;
// Has to agree with kClipSeconds. Divided into frames of 1470 samples it gives 1800 frames of 1/30
// s.
constexpr int64_t kClipSamples = 60 * 44100;  // frame i starts at i / 30 s

// Both speeds are 1, so whichever one the builder picks, the times worked out above hold.
ChartSettings Settings(float longChance, float doubleChance) {
  ChartSettings settings;
  settings.longNoteChance = longChance;
  settings.speedA = 1.0f;
  settings.speedB = 1.0f;
  settings.doubleNoteChance = doubleChance;
  settings.defaultLength = kLength;
  return settings;
}

// The lambda keeps its own copy of the map, so the onsets stay valid after the caller's map is
// gone. A frame without an entry yields nullopt, meaning no onset, and not a strength of 0.
OnsetFrames Scripted(const std::map<int, float>& strengths) {
  return {static_cast<int>(kClipSamples / 1470), [strengths](int frame) -> std::optional<float> {
            auto it = strengths.find(frame);
            if (it == strengths.end()) return std::nullopt;
            return it->second;
          }};
}

// A strong onset every `every` frames across the clip.
OnsetFrames Regular(int every) {
  std::map<int, float> strengths;
  // A strength of 10 is well above the threshold of 3. The spacing decides what survives: 7 frames
  // are 233 ms, more than both a tap's 104 ms and a long note's 208 ms.
  for (int frame = 0; frame < kClipSamples / 1470; frame += every) strengths[frame] = 10;
  return Scripted(strengths);
}

std::vector<int> Starts(const std::vector<noteStruct>& notes) {
  std::vector<int> starts;
  for (const noteStruct& note : notes) starts.push_back(note.StartTime);
  return starts;
}

// Compares the lanes of the four notes from index first with each model. The caller must make sure
// that four notes are left from there.
bool MatchesModel(const std::vector<noteStruct>& notes, size_t first) {
  for (const auto& model : noteStruct::kModels) {
    bool same = true;
    for (size_t k = 0; k < 4; ++k) same = same && notes[first + k].Line == model[k];
    if (same) return true;
  }
  return false;
}

TEST(ChartBuilderTest, OnsetPassKeepsStrongOnsetsAwayFromTheEndsAndFromTheLastKeptNote) {
  eng::RandomSource random(1);
  ChartBuilder builder(Settings(0, 0), random);
  // 15 lies before 1 s, 38 within a tap time of 36, 1771 inside the last second; 3.0 is not
  // above the threshold.
  const OnsetFrames onsets =
      Scripted({{15, 10}, {36, 10}, {38, 10}, {60, 3.0f}, {61, 3.01f}, {1769, 10}, {1771, 10}});
  const BuiltChart chart = builder.Build(onsets, kClipSeconds, kClipSamples, kHeight);
  ASSERT_EQ(chart.outcome, ChartOutcome::Written);
  const std::vector<int> starts = Starts(chart.notes);
  ASSERT_EQ(starts.size(), 3u);
  // Frame 36 starts at 1200 ms, 61 at 2033.3 and 1769 at 58966.7, just before the last second
  // begins at 59000. The tolerance of 1 ms covers the cut to whole milliseconds.
  EXPECT_NEAR(starts[0], 1200, 1);
  EXPECT_NEAR(starts[1], 2033, 1);
  EXPECT_NEAR(starts[2], 58966, 1);
}

TEST(ChartBuilderTest, GapIsMeasuredFromTheLastKeptNoteNotTheLastStrongOnset) {
  eng::RandomSource random(1);
  ChartBuilder builder(Settings(0, 0), random);
  // Frames 2 apart are 66.7 ms apart, less than a tap time: every other onset is dropped, so
  // 60, 64, 68 are kept though 62 and 66 were strong too.
  const std::vector<noteStruct> notes =
      builder.OnsetPass(Scripted({{60, 10}, {62, 10}, {64, 10}, {66, 10}, {68, 10}}), kClipSeconds,
                        kClipSamples, kLength / (1.0f * kHeight));
  // Measured from the last strong onset instead, 64 would fall too close to 62 and just 60 would
  // be left. The times are cut, not rounded: 68 / 30 s is 2266.67 ms and gives 2266.
  EXPECT_THAT(Starts(notes), ElementsAre(2000, 2133, 2266));
}

TEST(ChartBuilderTest, LongNoteSwallowsTheNotesWithinItsSpan) {
  eng::RandomSource random(1);
  // A chance of 1.01 lies above any draw from 0 to 1, so each note that is not swallowed becomes
  // long.
  ChartBuilder builder(Settings(1.01f, 0), random);
  std::vector<noteStruct> list;
  for (int start : {1100, 1300, 1410, 1700}) list.emplace_back(start, 0, 0, noteStruct::kTapId, 0);
  // The second argument is the note speed in canvas units per second. A long note lasts 2 x 200 /
  // 1920 s, so the one at 1100 ends at 1308.33, stored as 1308.
  builder.LongNotePass(list, 1920);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].Id, noteStruct::kLongId);
  EXPECT_EQ(list[0].EndTime, 1308);
  EXPECT_TRUE(list[1].IsDelet) << "1300 lies within 1100 + 208.33";
  // 1410 lies past the end at 1308, so it starts a long note of its own, and 1700 lies past 1618
  // in the same way.
  EXPECT_EQ(list[2].EndTime, 1618);
  EXPECT_EQ(list[3].EndTime, 1908);

  // The long note pass just marks swallowed notes. Left in the list, they would be given lanes and
  // shift the blocks of four.
  std::erase_if(list, [](const noteStruct& n) { return n.IsDelet; });
  builder.CheckPointPos(list);
  // Lane assignment turns the first note back into a tap and clears its end, but leaves its start
  // alone.
  EXPECT_EQ(list[0].Id, noteStruct::kTapId) << "the first note is always a tap";
  EXPECT_EQ(list[0].EndTime, 0);
  EXPECT_EQ(list[0].StartTime, 1100);
  // After the erase index 1 is the note at 1410, which shows that the change to a tap stops at the
  // first note.
  EXPECT_EQ(list[1].Id, noteStruct::kLongId);
}

TEST(ChartBuilderTest, LaneAssignmentFollowsItsRulesOverManySeeds) {
  int fullBlocks = 0;
  int patternBlocks = 0;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    eng::RandomSource random(seed);
    ChartBuilder builder(Settings(0.3f, 0), random);
    const BuiltChart chart = builder.Build(Regular(7), kClipSeconds, kClipSamples, kHeight);
    ASSERT_EQ(chart.outcome, ChartOutcome::Written);
    const std::vector<noteStruct>& notes = chart.notes;
    ASSERT_GT(notes.size(), 40u);
    EXPECT_EQ(notes[0].Id, noteStruct::kTapId);
    // The opening note goes to one of the two middle lanes.
    EXPECT_TRUE(notes[0].Line == 2 || notes[0].Line == 3) << "seed " << seed;
    for (size_t i = 0; i < notes.size(); ++i) {
      ASSERT_GE(notes[i].Line, 1);
      ASSERT_LE(notes[i].Line, 4);
      if (i > 0) {
        // No lane is used twice in a row. This is checked across block borders as well, where a
        // pattern follows lanes chosen earlier.
        ASSERT_NE(notes[i].Line, notes[i - 1].Line) << "seed " << seed << " note " << i;
      }
      if (notes[i].Id == noteStruct::kLongId) {
        ASSERT_GT(notes[i].EndTime, notes[i].StartTime);
      }
    }
    // Blocks past the first: 70 % take a pattern, and random lanes rarely spell one out.
    for (size_t first = 5; first + 4 <= notes.size(); first += 4) {
      // Note 0 stands alone and blocks of four follow it, so the first block is 1 to 4 and the
      // counting starts with the one at index 5.
      ++fullBlocks;
      patternBlocks += MatchesModel(notes, first);
    }
  }
  const double share = static_cast<double>(patternBlocks) / fullBlocks;
  // The share should sit slightly above 0.70, as random blocks now and then match a pattern by
  // chance. Pooling the blocks of 200 seeds keeps it within this range.
  EXPECT_GT(share, 0.66);
  EXPECT_LT(share, 0.80);
}

TEST(ChartBuilderTest, FirstBlockIsRandomWhenItHoldsALongNote) {
  auto firstBlockPatternShare = [](bool longSecondNote) {
    int patterns = 0;
    for (uint32_t seed = 0; seed < 200; ++seed) {
      eng::RandomSource random(seed);
      ChartBuilder builder(Settings(0, 0), random);
      std::vector<noteStruct> list;
      // Five notes make the opening note and exactly one block, so the share measured here is that
      // of the first block alone.
      for (int i = 0; i < 5; ++i) list.emplace_back(1000 * (i + 2), 0, 0, noteStruct::kTapId, 0);
      // Index 2 is the second note of the block. Index 0 would not do, as the opening note is
      // turned into a tap anyway.
      if (longSecondNote) list[2] = noteStruct(list[2].StartTime, true, 1920.0f, 0, kLength);
      builder.CheckPointPos(list);
      patterns += MatchesModel(list, 1);
    }
    return patterns / 200.0;
  };
  EXPECT_GT(firstBlockPatternShare(false), 0.6);
  // With a long note in the block no pattern is taken, and what is left is the small share that
  // random lanes hit by accident.
  EXPECT_LT(firstBlockPatternShare(true), 0.2);
}

TEST(ChartBuilderTest, ShortChartsGetLanesLikeAnyOther) {
  // One note has no block after it, and two to four notes leave a last block of one to three, so
  // lanes must be given without reading past the end.
  for (size_t count : {1u, 2u, 3u, 4u}) {
    eng::RandomSource random(static_cast<uint32_t>(count));
    ChartBuilder builder(Settings(0, 0), random);
    std::vector<noteStruct> list;
    for (size_t i = 0; i < count; ++i)
      list.emplace_back(1000 * static_cast<int>(i + 2), 0, 0, noteStruct::kTapId, 0);
    builder.CheckPointPos(list);
    ASSERT_EQ(list.size(), count);
    EXPECT_TRUE(list[0].Line == 2 || list[0].Line == 3);
    for (size_t i = 1; i < count; ++i) {
      EXPECT_GE(list[i].Line, 1);
      EXPECT_NE(list[i].Line, list[i - 1].Line);
    }
  }
}

TEST(ChartBuilderTest, DoublesTakeTheMirroredLaneUnlessANeighbourIsThere) {
  for (uint32_t seed = 0; seed < 50; ++seed) {
    eng::RandomSource random(seed);
    // With a double chance above 1 each note tries to get a twin, so a missing one can be put down
    // to a neighbour in its lane.
    ChartBuilder builder(Settings(0.3f, 1.01f), random);
    std::vector<noteStruct> list = builder.OnsetPass(Regular(9), kClipSeconds, kClipSamples, 0.1f);
    builder.LongNotePass(list, 1920);
    std::erase_if(list, [](const noteStruct& n) { return n.IsDelet; });
    builder.CheckPointPos(list);
    // The list is copied before the doubles are added, as they go into the same vector and the
    // expected twins are worked out from the singles.
    const std::vector<noteStruct> singles = list;
    builder.AddDoubleNotes(list);

    // Twins are appended behind the singles in the singles' order, so one index moving through the
    // tail pairs them up.
    size_t next = singles.size();
    for (size_t i = 0; i < singles.size(); ++i) {
      const int mirror = noteStruct::MirrorLane(singles[i].Line);
      // The note before and the note after both count. The first and last note have one neighbour
      // each, hence the bounds checks.
      const bool blocked = (i > 0 && singles[i - 1].Line == mirror) ||
                           (i + 1 < singles.size() && singles[i + 1].Line == mirror);
      if (blocked) continue;
      ASSERT_LT(next, list.size()) << "every unblocked note gets a double at a chance above 1";
      const noteStruct& twin = list[next++];
      EXPECT_EQ(twin.Line, mirror);
      EXPECT_EQ(twin.StartTime, singles[i].StartTime);
      EXPECT_EQ(twin.EndTime, singles[i].EndTime);
      EXPECT_EQ(twin.Id, singles[i].Id);
      EXPECT_EQ(twin.Background, 0);
    }
    // Nothing may be left over: a twin made for a blocked note would shift the pairing or remain
    // at the end.
    EXPECT_EQ(next, list.size());
  }
}

TEST(ChartBuilderTest, BackgroundMarksFallOnTheLastNotesBeforeTwoThirdsAndOneThird) {
  struct Case {
    const char* name;
    std::vector<int> starts;
    int b1At;  // index of the note that gets b1, -1 for none
    int b0At;
  };
  // In "spread" the last note before 40 s is 39000 and the last before 20 s is 19000, so indices 3
  // and 1 are marked. When all notes lie in the first third, both marks would fall on index 2; b1
  // takes it and b0 moves back to 1. A single note leaves nothing for b0.
  const Case cases[] = {
      {"spread", {5000, 19000, 20000, 39000, 40000, 55000}, 3, 1},
      {"one note before 66 %", {10000}, 0, -1},
      {"one note after 66 %", {50000}, -1, -1},
      {"all in the first third", {3000, 6000, 9000}, 2, 1},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 0; seed < 20; ++seed) {
      eng::RandomSource random(seed);
      ChartBuilder builder(Settings(0, 0), random);
      std::vector<noteStruct> list;
      for (int start : c.starts) list.emplace_back(start, 1, 0, noteStruct::kTapId, 0);
      builder.MarkBackgrounds(list, kClipSeconds);
      int marked = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index != c.b1At && index != c.b0At) {
          EXPECT_EQ(list[i].Background, 0) << c.name;
        }
        marked += list[i].Background != 0;
      }
      EXPECT_LE(marked, 2);
      // b0 is 2 or 3 while b1 may be 1 to 3, and the two always differ. Cases with a b0 index have
      // a b1 index too, so the lookup below stays in range.
      if (c.b0At >= 0) {
        const int b0 = list[static_cast<size_t>(c.b0At)].Background;
        EXPECT_TRUE(b0 == 2 || b0 == 3) << c.name;
        EXPECT_NE(list[static_cast<size_t>(c.b1At)].Background, b0) << c.name;
      }
      if (c.b1At >= 0) {
        const int b1 = list[static_cast<size_t>(c.b1At)].Background;
        EXPECT_GE(b1, 1) << c.name;
        EXPECT_LE(b1, 3) << c.name;
      }
    }
  }
}

TEST(ChartBuilderTest, FailsWithoutASpeedAHeightOrANote) {
  struct Case {
    const char* name;
    float speed;
    int height;
    OnsetFrames onsets;
    ChartOutcome outcome;
  };
  // The first three cases leave a speed times height that is not above zero. In the last one 3.0
  // equals the threshold and still counts as weak.
  const Case cases[] = {
      {"speed 0", 0.0f, kHeight, Regular(10), ChartOutcome::BadSpeed},
      {"negative speed", -1.0f, kHeight, Regular(10), ChartOutcome::BadSpeed},
      {"no canvas", 1.0f, 0, Regular(10), ChartOutcome::BadSpeed},
      {"no onsets", 1.0f, kHeight, Scripted({}), ChartOutcome::NoNotes},
      {"only weak onsets", 1.0f, kHeight, Scripted({{100, 2.5f}, {200, 3.0f}}), ChartOutcome::NoNotes},
  };
  for (const Case& c : cases) {
    ChartSettings settings = Settings(0.3f, 0.1f);
    // Both speeds are set, so the builder cannot pick a usable one by chance.
    settings.speedA = settings.speedB = c.speed;
    eng::RandomSource random(3);
    ChartBuilder builder(settings, random);
    const BuiltChart chart = builder.Build(c.onsets, kClipSeconds, kClipSamples, c.height);
    EXPECT_EQ(chart.outcome, c.outcome) << c.name;
    // A failed build hands back no partial chart.
    EXPECT_TRUE(chart.notes.empty()) << c.name;
  }
}

TEST(ChartBuilderTest, SpeedIsOneOfTheTwoAndFixesTheLongNoteSpan) {
  ChartSettings settings = Settings(1.01f, 0);
  settings.speedA = 1.0f;
  settings.speedB = 2.0f;
  std::set<float> speeds;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    eng::RandomSource random(seed);
    ChartBuilder builder(settings, random);
    // Onsets 30 frames apart are 1 s apart, so even the longer span swallows no note and each
    // start is a whole number of milliseconds.
    const BuiltChart chart = builder.Build(Regular(30), kClipSeconds, kClipSamples, kHeight);
    ASSERT_EQ(chart.outcome, ChartOutcome::Written);
    speeds.insert(chart.speed);
    // The first note is a tap; the others are long, lasting 2 L / (speed x H).
    const int span = chart.speed == 1.0f ? 208 : 104;
    for (size_t i = 1; i < chart.notes.size(); ++i)
      ASSERT_EQ(chart.notes[i].EndTime - chart.notes[i].StartTime, span) << "speed " << chart.speed;
  }
  // Over 40 seeds each of the two speeds has to turn up at least once, and no speed in between.
  EXPECT_EQ(speeds, (std::set<float>{1.0f, 2.0f}));
}

TEST(ChartBuilderTest, SameSeedGivesTheSameChart) {
  auto chartOf = [](uint32_t seed) {
    eng::RandomSource random(seed);
    ChartBuilder builder(Settings(0.3f, 0.2f), random);
    // Each note is flattened to its five values, so that whole charts can be compared with == and
    // printed when they differ.
    std::vector<std::array<int, 5>> rows;
    for (const noteStruct& n : builder.Build(Regular(8), kClipSeconds, kClipSamples, kHeight).notes)
      rows.push_back({n.Line, n.Id, n.StartTime, n.EndTime, n.Background});
    return rows;
  };
  EXPECT_EQ(chartOf(42), chartOf(42));
  EXPECT_NE(chartOf(42), chartOf(43));
}

}  // namespace

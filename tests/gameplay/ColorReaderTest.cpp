/*
 * Feeds single cells and whole tables to the colour reader and compares the parsed rows. Bad input
 * is expected to cost as little as possible: a broken cell shortens its row, and a repeated name
 * loses only the repeat.
 */
#include "gameplay/ColorReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>


namespace {

struct CellCase {
  const char* cell;
  std::optional<eng::Color> expected;
};

TEST(ColorReaderTest, ColourCells) {
  // Six digits are red, green and blue with alpha 1; a further pair is accepted but ignored, so AA
  // still gives alpha 1. "A-" introduces a hex alpha up to FF over black, which is why "A-100"
  // fails. A trailing carriage return is tolerated.
  const std::vector<CellCase> cases = {
      {"FF8000", eng::Color{1, 0.50196f, 0, 1}}, {"ff8000\r", eng::Color{1, 0.50196f, 0, 1}},
      {"FF8000AA", eng::Color{1, 0.50196f, 0, 1}}, {"A-80", eng::Color{0, 0, 0, 0.50196f}},
      {"A-0", eng::Color{0, 0, 0, 0}},           {"GG0000", std::nullopt},
      {"FF80", std::nullopt},                    {"A-", std::nullopt},
      {"A-100", std::nullopt},
  };
  for (const CellCase& c : cases) {
    const auto got = ColorReader::ParseColor(c.cell);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.cell;
    if (!got) continue;
    EXPECT_NEAR(got->r, c.expected->r, 1e-4) << c.cell;
    EXPECT_NEAR(got->g, c.expected->g, 1e-4) << c.cell;
    EXPECT_NEAR(got->b, c.expected->b, 1e-4) << c.cell;
    EXPECT_NEAR(got->a, c.expected->a, 1e-4) << c.cell;
  }
}

TEST(ColorReaderTest, AGoodFileGivesEveryRowWithItsStepDeltas) {
  const auto rows = ColorReader::Read(
      "name\tproperty\ttype\tc0\tc1\tc2\n"
      "Road\t_Color\t3\tFF0000\t00FF00\t0000FF\n"
      "\n"
      "Fog\tnone\t1\t000000\tA-80\tFFFFFF\n");
  // The blank line between the two rows yields no row.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Road");
  EXPECT_EQ(rows[0].property, "_Color");
  EXPECT_EQ(rows[0].type, 3);
  ASSERT_EQ(rows[0].colorList.size(), 3u);
  EXPECT_FLOAT_EQ(rows[0].colorList[1].g, 1);
  // Three sets have two gaps. Each delta is a ninth of the way to the next set: red (0 - 1) / 9,
  // green (1 - 0) / 9.
  ASSERT_EQ(rows[0].deltaColor.size(), 2u);
  EXPECT_FLOAT_EQ(rows[0].deltaColor[0].r, -1.0f / 9);
  EXPECT_FLOAT_EQ(rows[0].deltaColor[0].g, 1.0f / 9);
  EXPECT_FLOAT_EQ(rows[1].colorList[1].a, 128 / 255.0f);
}

TEST(ColorReaderTest, ShortRowsAreKeptWithWhatWasReadAndLogged) {
  const auto rows = ColorReader::Read(
      "name,property,type,c0,c1,c2\n"
      "Half,_Color,3,FF0000,ZZ\n"
      "NoProperty,,3,FF0000,00FF00,0000FF\n");
  ASSERT_EQ(rows.size(), 2u);
  // Reading the colours stops at "ZZ". One colour leaves no gap to step over, hence no deltas.
  EXPECT_EQ(rows[0].colorList.size(), 1u);
  EXPECT_TRUE(rows[0].HasSet(0));
  EXPECT_FALSE(rows[0].HasSet(1));
  EXPECT_TRUE(rows[0].deltaColor.empty());
  // The empty property is dropped, so the type is read from set 0's cell: no colours.
  EXPECT_EQ(rows[1].property, "3");
  EXPECT_TRUE(rows[1].colorList.empty());
  EXPECT_FALSE(rows[1].HasSet(0));
}

TEST(ColorReaderTest, ARepeatedNameKeepsTheFirstRowAndReadsOn) {
  const auto rows = ColorReader::Read(
      "name\tproperty\ttype\tc0\tc1\tc2\n"
      "Road\t_Color\t3\tFF0000\t00FF00\t0000FF\n"
      "Road\t_Color\t3\t000000\t000000\t000000\n"
      "Sky\t_Color\t11\t102030\t102030\t102030\n");
  ASSERT_EQ(rows.size(), 2u);
  // Red is 1, so the black repeat of Road was discarded, and Sky after it was still read.
  EXPECT_FLOAT_EQ(rows[0].colorList[0].r, 1);
  EXPECT_EQ(rows[1].name, "Sky");
  EXPECT_EQ(rows[1].type, 11);
}

}  // namespace

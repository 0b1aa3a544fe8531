/*
 * Pins the names, paths, colour and daily threshold table that Const computes, so that a change to
 * any of these strings or numbers shows up here.
 */
#include "core/Const.h"

#include <gtest/gtest.h>

#include "core/MyUtils.h"

namespace {

TEST(ConstTest, ComputedNamesAndPaths) {
  EXPECT_EQ(Const::FILE_VERSION(), "allver-117.ver.txt");
  EXPECT_EQ(Const::RES_GROUP_CONFIG(), "config-117");
  EXPECT_EQ(Const::GetSongPath("a"), "Songs/a.mp3");
  EXPECT_EQ(Const::GetNotePath("a"), "Notes/a.txt");
  EXPECT_EQ(Const::GetTablePath("Languages"), "tables/Languages.txt");
  EXPECT_EQ(Const::GetImagePath("bg"), "Images/bg.png");
  EXPECT_EQ(Const::GetLanguagePath(), "Translator/Languages.txt");
  EXPECT_EQ(Const::RedColor(), MyUtils::HexToColor("FF5353"));
  EXPECT_EQ(Const::RedColor().ToHex(), "#FF5353");
}

TEST(ConstTest, DailyThresholdsAreSinglePrecisionValuesWidened) {
  const auto& table = Const::AdLTV_OneDay_Top_Dic();
  ASSERT_EQ(table.size(), 3u);
  for (const auto& [country, thresholds] : table) {
    EXPECT_EQ(thresholds.size(), 5u) << country;
    // Thresholds must rise strictly within a country; two equal neighbours would fail as well.
    for (size_t i = 1; i < thresholds.size(); ++i) EXPECT_LT(thresholds[i - 1], thresholds[i]) << country;
  }
  // The float 0.073f widened to double is not the double 0.073, so a table written with double
  // literals would fail the next two checks.
  EXPECT_EQ(table.at("US")[0], static_cast<double>(0.073f));
  EXPECT_NE(table.at("US")[0], 0.073);
  EXPECT_EQ(table.at("RU")[4], static_cast<double>(0.053f));
}

}  // namespace

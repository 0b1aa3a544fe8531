/*
 * Checks the star page arithmetic on plain values, without a fixture or UI. ForTotal picks the
 * five thresholds to show for a star total, Fill turns a total into a bar fraction from 0 to 1,
 * and Take chooses the popup's reward and empties the map it was given.
 */
#include "screens/result/StarRewardPage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using StarRewardPage::Page;
using StarRewardPage::Reward;
using StarRewardPage::RewardType;

const std::vector<int> kTable = {10, 20, 30, 40, 50, 60};

TEST(StarRewardPageTest, PagesStartAtEveryThirdRowAndGoOnTenApartBeyondTheTable) {
  struct Case {
    int stars;
    Page page;
  };
  // 39 is still on the first page and 40 opens the next. That page takes 40, 50 and 60 from the
  // table and continues with 70 and 80.
  const Case cases[] = {
      {0, {10, 20, 30, 40, 50}},  {35, {10, 20, 30, 40, 50}}, {39, {10, 20, 30, 40, 50}},
      {40, {40, 50, 60, 70, 80}}, {59, {40, 50, 60, 70, 80}}, {60, {60, 70, 80, 90, 100}},
      {95, {90, 100, 110, 120, 130}},
  };
  for (const Case& c : cases) EXPECT_EQ(StarRewardPage::ForTotal(kTable, c.stars), c.page) << c.stars;
}

TEST(StarRewardPageTest, TheFillHasSixSegmentsOneAThreshold) {
  const Page page = {10, 20, 30, 40, 50};
  EXPECT_NEAR(StarRewardPage::Fill(page, 10, 35), 3.0 / 6 + 5.0 / 10 / 6, 1e-5);  // 0.58333
  EXPECT_NEAR(StarRewardPage::Fill(page, 10, 5), 5.0 / 10 / 6, 1e-5);
  EXPECT_NEAR(StarRewardPage::Fill(page, 10, 10), 1.0 / 6, 1e-5);
  // Five thresholds passed and half of a further ten: 5/6 + 1/12 = 0.9167.
  EXPECT_NEAR(StarRewardPage::Fill(page, 10, 55), 5.0 / 6 + 5.0 / 10 / 6, 1e-5);
  EXPECT_FLOAT_EQ(StarRewardPage::Fill(page, 10, 500), 1);  // shown full
}

TEST(StarRewardPageTest, AnEmptyTableHasNoPageAndTheFillNeverDividesByZero) {
  EXPECT_EQ(StarRewardPage::ForTotal({}, 12), std::nullopt);
  // A total of 0 against a first segment of no width would be 0/0; the result must be 0.
  EXPECT_FLOAT_EQ(StarRewardPage::Fill({0, 10, 20, 30, 40}, 0, 0), 0);  // S(0) = 0
  const Page repeated = {10, 20, 30, 40, 40};
  // The last two thresholds are equal, so the segment between them has no width; 45 lies beyond
  // both and fills the bar.
  const float beyond = StarRewardPage::Fill(repeated, 10, 45);
  EXPECT_FALSE(std::isnan(beyond));
  EXPECT_FLOAT_EQ(beyond, 1);
  EXPECT_NEAR(StarRewardPage::Fill(repeated, 10, 40), 3.0 / 6 + 1.0 / 6, 1e-5);
  // A table of one repeated threshold still gives a page.
  EXPECT_EQ(StarRewardPage::ForTotal({5, 5, 5}, 5), (Page{5, 5, 5, 15, 25}));
}

TEST(StarRewardPageTest, ASongOrSkinTakesThePopupOverCoinsAndTheRewardsAreEmptiedAfter) {
  struct Case {
    std::map<int, int> dict;
    Reward reward;
  };
  const Case cases[] = {
      {{{1, 100}, {2, 7}}, {RewardType::song, 7}},
      {{{1, 50}}, {RewardType::gold, 50}},
      {{{3, 4}}, {RewardType::skin, 4}},
      {{{2, 7}, {3, 4}}, {RewardType::song, 7}},
      {{}, {RewardType::none, 0}},
  };
  // Copied per case, because Take changes the map and the table is const.
  for (Case c : cases) {
    EXPECT_EQ(StarRewardPage::Take(c.dict), c.reward);
    EXPECT_TRUE(c.dict.empty());
  }
}

}  // namespace

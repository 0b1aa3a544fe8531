/*
 * Pins the numbers behind three analytics enums by casting plain integers to each type and
 * comparing the ToString text, so that renumbering or respelling a listed entry fails here.
 */
#include "services/AnalyticsCatalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(AnalyticsCatalogueTest, NamesFollowTheFixedNumbers) {
  struct Case {
    int number;
    std::string_view event;
  };
  // The odd spellings are the expected values. Numbers paired with "" (18, 19 and 29 here) must
  // give empty text, not a neighbour's name.
  const Case events[] = {
      {0, "device_active"}, {2, "load_ta_success"},   {17, "ads_show_success"}, {18, ""}, {19, ""},
      {20, "ad_revenue"},   {22, "advunlock_sucess"}, {28, "show_reviveadi"},   {29, ""}};
  for (const Case& c : events)
    EXPECT_EQ(ToString(static_cast<Event_DataType>(c.number)), c.event) << c.number;

  const Case pages[] = {{0, "main"}, {9, "insuffcient"}, {13, "recommend"},
                        {14, ""},    {15, "diy"},        {17, "free"}};
  for (const Case& c : pages) EXPECT_EQ(ToString(static_cast<Event_DataPage>(c.number)), c.event) << c.number;

  const Case users[] = {{0, "total_game_time"}, {3, "diamond"}, {4, ""},
                        {5, "total_adv_show"},  {7, ""},        {8, "total_song"}};
  for (const Case& c : users) EXPECT_EQ(ToString(static_cast<UserProperty>(c.number)), c.event) << c.number;
}

}  // namespace

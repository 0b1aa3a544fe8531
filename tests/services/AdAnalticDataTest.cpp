/*
 * Checks how one ad placement is turned into the property maps sent with analytics events, and
 * when it counts as a placement at all. The objects are plain values, so each check builds one and
 * compares whole maps, which also catches an extra key.
 */
#include "services/AdAnalticData.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

TEST(AdAnalticDataTest, PostDataHoldsThePlacementInOrder) {
  const AdAnalticData data("shop", 3, 2, 12, "shop_skin", "shopSkin");
  EXPECT_EQ(data.GetPostData(),
            (eng::Properties{{"page", std::string("shop")}, {"event_situation", 3}, {"ads_type", 2}}));
  // Passing a reason adds fail_reason; the call without one leaves the key out.
  EXPECT_EQ(data.GetPostData("No Fill"), (eng::Properties{{"page", std::string("shop")},
                                                          {"event_situation", 3},
                                                          {"ads_type", 2},
                                                          {"fail_reason", std::string("No Fill")}}));
  // The item map carries item_id in place of ads_type.
  EXPECT_EQ(data.GetPostDataWithItem(),
            (eng::Properties{{"page", std::string("shop")}, {"event_situation", 3}, {"item_id", 12}}));
  EXPECT_EQ(data.GetUmengPostData(), (eng::Properties{{"ad_position", std::string("shop_skin")},
                                                      {"ad_position_type", std::string("shopSkin")}}));
}

TEST(AdAnalticDataTest, OnlyAPageAndASituationMakeAPlacement) {
  struct Case {
    AdAnalticData data;
    bool contains;
  };
  // The page must be non-empty and the situation non-zero; the second and third rows each lack one
  // of the two.
  const Case cases[] = {{AdAnalticData(), false},
                        {AdAnalticData("result", 0, 1), false},
                        {AdAnalticData("", 5, 1), false},
                        {AdAnalticData("result", 5, 1), true}};
  for (const Case& c : cases)
    EXPECT_EQ(c.data.ContainsData(), c.contains) << c.data.page << c.data.event_situation;
  EXPECT_FALSE(AdAnalticData("result", 5, 1).GetUmengPostData()) << "no position, no map";
}

}  // namespace
}  // namespace quor::test

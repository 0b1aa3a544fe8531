/*
 * Checks a lookup that answers a number for an id from an override when one is set, and otherwise
 * from the row that the derived table's GetItem finds. Table supplies GetItem over a plain map,
 * with a null pointer for a missing row, which then reads as 0. Tip keys are split out of the text
 * of row 11, and one of them is picked at random.
 */
#include "core/GlobalConfigLookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Row {
  float Value = 0;
  std::string StringValue;
};

// A table by id, as the configuration table manager answers it.
class Table : public GlobalConfigLookup<Table> {
 public:
  std::map<int, Row> rows;
  const Row* GetItem(int key) const {
    const auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it->second;
  }
};

TEST(GlobalConfigLookupTest, AnOverrideOtherThanZeroShadowsTheRow) {
  Table table;
  table.rows[19] = {3, ""};
  EXPECT_EQ(table.GetConfigValue(19), 3);
  table.SetConfingValue(19, 5);
  EXPECT_EQ(table.GetConfigValue(19), 5);
  // Zero means no override, so writing it uncovers the row's 3 again.
  table.SetConfingValue(19, 0);
  EXPECT_EQ(table.GetConfigValue(19), 3);
  table.SetConfingValue(19, -0.5f);
  EXPECT_EQ(table.GetConfigValue(19), -0.5f);

  EXPECT_EQ(table.GetConfigValue(999), 0) << "no row";
  table.SetConfingValue(999, 2);
  EXPECT_EQ(table.GetConfigValue(999), 2) << "an override needs no row";
}

TEST(GlobalConfigLookupTest, ATableWithoutRowsAnswersZeroForEveryId) {
  Table table;
  for (int id : {2, 3, 8, 11, 19, 32}) EXPECT_EQ(table.GetConfigValue(id), 0) << id;
  EXPECT_THAT(table.GetTipKeys(), IsEmpty());
  EXPECT_EQ(table.PickTipKey(), "");
}

TEST(GlobalConfigLookupTest, TipKeysAreTheSlashSeparatedTextOfId11) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"a/b", {"a", "b"}},
      {"tip_1", {"tip_1"}},
      {"", {}},
      {"a//b/", {"a", "b"}},
  };
  for (const Case& c : cases) {
    Table table;
    table.rows[11] = {0, c.text};
    EXPECT_EQ(table.GetTipKeys(), c.keys) << c.text;
  }

  Table table;
  table.rows[11] = {0, "a/b"};
  std::set<std::string> picked;
  eng::Random::Seed(7);
  // The set drops repeats and sorts, so 64 picks must leave exactly a and b, in that order.
  for (int i = 0; i < 64; ++i) picked.insert(table.PickTipKey());
  EXPECT_THAT(picked, ElementsAre("a", "b"));
}

}  // namespace

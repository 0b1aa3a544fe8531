/*
 * Checks the ordered property list and how its typed values turn into JSON and plain text. Order
 * and exact type both matter, since the results are compared as text.
 */
#include "engine/sdk/Properties.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(PropertiesTest, KeysKeepTheirFirstPlaceWhenSetAgain) {
  Properties p{{"b", 1}, {"a", 2}};
  p.Set("c", 3);
  // Changes value and type from integer to string, but "b" stays in front of "a". Find returns a
  // pointer, null for a key that was not set.
  p.Set("b", std::string("x"));
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(*p.Find("b"), PropertyValue(std::string("x")));
  EXPECT_EQ(p.Find("z"), nullptr);
}

// Floats must print with float precision: 0.012f widened to double would show extra digits. 0.1 +
// 0.2 needs all 17 digits to read back as the same double. A literal must become a string,
// although a pointer also converts to bool.
TEST(PropertiesTest, EveryTypeStaysApart) {
  struct Case {
    PropertyValue value;
    std::string_view type;
    std::string json;
    std::string text;
  };
  const Case cases[] = {
      {PropertyValue(), "null", "null", ""},
      {true, "bool", "true", "True"},
      {false, "bool", "false", "False"},
      {std::int32_t{-5}, "int32", "-5", "-5"},
      {std::int64_t{1} << 40, "int64", "1099511627776", "1099511627776"},
      {0.012f, "float", "0.012", "0.012"},
      {0.25f, "float", "0.25", "0.25"},
      {0.1 + 0.2, "double", "0.30000000000000004", "0.30000000000000004"},
      {0.012, "double", "0.012", "0.012"},
      {std::string("héllo \"q\""), "string", "\"héllo \\\"q\\\"\"", "héllo \"q\""},
      {"literal", "string", "\"literal\"", "literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(TypeName(c.value), c.type);
    EXPECT_EQ(ToJson(c.value).dump(), c.json);
    EXPECT_EQ(ToText(c.value), c.text);
  }
}

TEST(PropertiesTest, JsonKeepsTheOrder) {
  const Properties p{{"z", 1}, {"a", 0.5}, {"m", PropertyValue()}};
  EXPECT_EQ(ToJson(p).dump(), R"({"z":1,"a":0.5,"m":null})");
  EXPECT_EQ(ToJson(Properties()).dump(), "{}");
}

}  // namespace
}  // namespace eng

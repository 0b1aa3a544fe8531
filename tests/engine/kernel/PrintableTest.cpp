#include "engine/kernel/Printable.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableTest, ControlCharactersAreEscapedAndLongTextCut) {
  struct Case {
    std::string text;
    size_t limit;
    std::string shown;
  };
  const Case cases[] = {
      {"plain name.mp3", 120, "plain name.mp3"},
      {"two\nrows\r", 120, "two\\nrows\\r"},
      {"tab\there", 120, "tab\\there"},
      {"\x1b[2Jclear", 120, "\\x1b[2Jclear"},
      {"del\x7f", 120, "del\\x7f"},
      {std::string(1000000, 'a'), 5, "aaaaa... (1000000 bytes)"},
      {"ab\xc3\xa9xyz", 3, "ab... (7 bytes)"},  // é is never cut in two
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Printable(c.text, c.limit), c.shown);
}

}  // namespace

/*
 * Checks that text is made printable by escaping control characters and cutting long input, first
 * through the function itself and then through what the error log writes to stderr.
 */
#include "engine/kernel/Printable.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"

namespace {

// The limit counts bytes. In the accented case, byte 3 is the first half of a two-byte character,
// so the cut moves back to 2, and the suffix gives the full length, 2 + 2 + 3 = 7.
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

// The third argument lists the control characters to leave alone; the carriage return is not in it
// and is still escaped.
TEST(PrintableTest, KeptCharactersStayAsTheyAre) {
  EXPECT_EQ(eng::Printable("a\nb\tc\rd", 120, "\n\t"), "a\nb\tc\\rd");
}

// Whatever a log line carries, the terminal gets escape sequences escaped and long lines cut.
TEST(PrintableTest, TheTerminalNeverGetsRawControlCharactersOrHugeLines) {
  struct Case {
    std::string line;
    std::string printed;
  };
  const Case cases[] = {
      {"plain\nsecond line", "plain\nsecond line\n"},
      {"cannot read \x1b[2J\x1b]0;owned\x07 table", "cannot read \\x1b[2J\\x1b]0;owned\\x07 table\n"},
      {std::string(100000, 'x'), std::string(16384, 'x') + "... (100000 bytes)\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    eng::Log::Error(c.line);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
  }
}

}  // namespace

/*
 * Checks reading and writing numbers, dates, time spans and composite formats in one fixed en-US
 * form. Most tests run a table through one function, with FormatArg letting values of different
 * types share a column. The Try functions report bad input by returning false and resetting their
 * output, while the plain ones log an error and give zero or empty text, which LogCapture makes
 * visible. Other tests feed written text back to the parser to show that nothing is lost.
 */
#include "engine/kernel/Culture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <locale>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Culture, ParsesIntegersAsTheGameWritesThem) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // White space around the number is fine, but not inside it or after the sign. The smallest int
  // is spelled as a subtraction because 2147483648 alone does not fit an int.
  const Case cases[] = {
      {"42", true, 42},
      {"  -17\t\r\n", true, -17},
      {"+8", true, 8},
      {"007", true, 7},
      {"-0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"3.0", false, 0},
      {"1,000", false, 0},
      {"1e3", false, 0},
      {"- 5", false, 0},
      {"5 5", false, 0},
      {"--5", false, 0},
      {"+", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"0x10", false, 0},
      {"12a", false, 0},
      {"\xD9\xA3", false, 0},  // an Arabic-Indic digit is not a digit here
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that rejected text sets the output to 0 instead of leaving it alone.
    int value = -1;
    EXPECT_EQ(Culture::TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// Both ends of the 64-bit range are accepted and one past the top is refused. 2147483648, which
// TryParseInt rejects, is an ordinary value here.
TEST(Culture, ParsesLongsOverTheirOwnRange) {
  int64_t value = 0;
  EXPECT_TRUE(Culture::TryParseLong("-9223372036854775808", value));
  EXPECT_EQ(value, std::numeric_limits<int64_t>::min());
  EXPECT_TRUE(Culture::TryParseLong(" 9223372036854775807 ", value));
  EXPECT_EQ(value, std::numeric_limits<int64_t>::max());
  EXPECT_FALSE(Culture::TryParseLong("9223372036854775808", value));
  EXPECT_TRUE(Culture::TryParseLong("2147483648", value));
  EXPECT_EQ(value, 2147483648LL);
}

TEST(Culture, ParsesDoublesWithPointThousandsAndExponent) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Commas may follow a digit before the point and are simply dropped, so "1," is 1, but ",5" and
  // "1.5,3" are refused. Too large an exponent still succeeds and gives infinity, and too small a
  // one gives 0. Infinity is matched in any case, yet the short "Inf" is not.
  const Case cases[] = {
      {"0.5", true, 0.5},
      {"  -12.25  ", true, -12.25},
      {"+3", true, 3},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"1,234.5", true, 1234.5},
      {"1,2,3", true, 123},  // group sizes are not checked
      {"1,", true, 1},
      {"1.5e3", true, 1500},
      {"1.5E+3", true, 1500},
      {"25e-2", true, 0.25},
      {"0.1", true, 0.1},
      {"1e400", true, kInf},
      {"-1e400", true, -kInf},
      {"1e-400", true, 0},
      {"Infinity", true, kInf},
      {" -infinity ", true, -kInf},
      {"\xE2\x88\x9E", true, kInf},
      {"-\xE2\x88\x9E", true, -kInf},
      {"1,5", true, 15},  // a comma is never a decimal point
      {",5", false, 0},
      {"1.5,3", false, 0},
      {"1.2.3", false, 0},
      {".", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"e5", false, 0},
      {"- 1", false, 0},
      {"1 000", false, 0},
      {"0x1p3", false, 0},
      {"1f", false, 0},
      {"Inf", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(Culture::TryParseDouble(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
  // NaN is unequal even to itself and -0 equals 0, so a table row compared with EXPECT_EQ couldn't
  // check either.
  double nan = 0;
  EXPECT_TRUE(Culture::TryParseDouble("-NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
  double negativeZero = 1;
  EXPECT_TRUE(Culture::TryParseDouble("-0", negativeZero));
  EXPECT_TRUE(std::signbit(negativeZero));
}

TEST(Culture, ParsesFloatsStraightToTheNearestFloat) {
  struct Case {
    const char* text;
    float value;
  };
  // Floats near 16777217 (2^24 + 1) are 2 apart, so it is a tie and goes to the even neighbour
  // 16777216. 3.4028236e38 lies past the point where rounding still gives the largest float, and
  // 1e-46 is under half the smallest subnormal.
  const Case cases[] = {
      {"0.1", 0.1f},
      {"16777217", 16777216.0f},
      // Just above the halfway point between 1 and the next float: going through double would
      // drop the tail and round to even, giving 1.
      {"1.000000059604644775390625000000001", 1.00000012f},
      {"3.4028236e38", std::numeric_limits<float>::infinity()},
      {"1e-46", 0.0f},
      {"-1,000.25", -1000.25f},
  };
  for (const Case& c : cases) {
    float value = -1;
    EXPECT_TRUE(Culture::TryParseFloat(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(Culture, PlainParseLogsRejectedTextAndAnswersZero) {
  LogCapture capture;
  EXPECT_EQ(Culture::ParseInt("twelve"), 0);
  EXPECT_EQ(Culture::ParseDouble("1..2"), 0.0);
  EXPECT_EQ(Culture::ParseFloat(" 2.5 "), 2.5f);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "\"twelve\""));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "\"1..2\""));
  // One line for each rejected text; the accepted " 2.5 " must add none.
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(Culture, WritesTheShortestTextThatReadsBack) {
  struct Case {
    FormatArg value;
    const char* text;
  };
  // The shortest text depends on the type: 0.1f needs only "0.1" to read back as a float, though
  // its exact value differs from the double 0.1. Plain digits give way to an exponent at 1e17 for
  // doubles and 1e9 for floats, and below 0.0001 for small values.
  const Case cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {0.1, "0.1"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.33333334"},
      {100.0, "100"},
      {-60.0, "-60"},
      {2.5f, "2.5"},
      {1e16, "10000000000000000"},
      {1e17, "1E+17"},
      {123456789012345680000.0, "1.2345678901234568E+20"},
      {1e8f, "100000000"},
      {1e9f, "1E+09"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {5e-324, "5E-324"},
      {-0.0, "-0"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {std::nan(""), "NaN"},
      {-2147483647 - 1, "-2147483648"},
      {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
      {true, "True"},
      {false, "False"},
      {'x', "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture::ToString(c.value), c.text);
}

TEST(Culture, ShortestTextRoundTripsEveryKindOfDouble) {
  // Bit patterns spread over the whole range, subnormals and large exponents included.
  uint64_t state = 0x2545F4914F6CDD1Dull;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps modulo 2^64, and the seed is fixed, so each run tests the same
    // 20000 patterns and a failure can be repeated.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double value = std::bit_cast<double>(state);
    // NaN and infinity are skipped: NaN has many bit patterns but a single text. The continue also
    // passes over this step's float.
    if (!std::isfinite(value)) continue;
    double back = 0;
    const std::string text = Culture::ToString(value);
    ASSERT_TRUE(Culture::TryParseDouble(text, back)) << text;
    // Comparing bits rather than values also catches a lost sign on zero.
    ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(value)) << text;

    // The upper half is used because the low bits of such a generator repeat after short cycles.
    const float single = std::bit_cast<float>(static_cast<uint32_t>(state >> 32));
    if (!std::isfinite(single)) continue;
    float singleBack = 0;
    const std::string singleText = Culture::ToString(single);
    ASSERT_TRUE(Culture::TryParseFloat(singleText, singleBack)) << singleText;
    ASSERT_EQ(std::bit_cast<uint32_t>(singleBack), std::bit_cast<uint32_t>(single)) << singleText;
  }
}

TEST(Culture, FormatsNumbersWithStandardSpecifiers) {
  struct Case {
    FormatArg value;
    const char* format;
    const char* text;
  };
  // 2.675 is stored slightly below its decimal value, so F2 gives 2.67, while 0.125 and 0.375 are
  // exact ties and go to the even digits 0.12 and 0.38. A negative number in X shows as many
  // digits as its type has: 4 for short, 8 for int, 16 for int64_t. Without a precision N writes
  // two decimals and E six. E pads its exponent to three digits, G to two.
  const Case cases[] = {
      // N: grouping, rounding to the given decimals
      {1234567, "N0", "1,234,567"},
      {-1234567, "N2", "-1,234,567.00"},
      {1234567.891, "N2", "1,234,567.89"},
      {999.5, "N0", "1,000"},
      {12.0f, "N", "12.00"},
      // F: rounding is that of the exact binary value, ties to even
      {2.675, "F2", "2.67"},
      {0.125, "F2", "0.12"},
      {0.375, "F2", "0.38"},
      {2.5, "F0", "2"},
      {3.5, "F0", "4"},
      {0.04f * 1000, "F1", "40.0"},
      {1e20, "F2", "100000000000000000000.00"},
      {-0.001, "F2", "-0.00"},
      {7, "F2", "7.00"},
      // D and X: integers only
      {5, "D2", "05"},
      {-5, "D3", "-005"},
      {12345, "D2", "12345"},
      {255, "X4", "00FF"},
      {255, "x", "ff"},
      {-1, "X", "FFFFFFFF"},
      {int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
      {static_cast<short>(-1), "X", "FFFF"},
      // P: times 100, en-US places the sign right after the number
      {0.5, "P0", "50%"},
      {0.1234, "P1", "12.3%"},
      {-0.1234, "P1", "-12.3%"},
      {12.5, "P0", "1,250%"},
      {3, "P0", "300%"},
      // E and G
      {12345.6789, "E", "1.234568E+004"},
      {12345.6789, "e2", "1.23e+004"},
      {0.0, "E1", "0.0E+000"},
      {12345, "E2", "1.23E+004"},
      {12345.6789, "G7", "12345.68"},
      {123456789.0, "G3", "1.23E+08"},
      {12345, "G3", "1.23E+04"},
      {0.000123, "G", "0.000123"},
      {0.1, "R", "0.1"},
      {kInf, "N2", "Infinity"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Culture::ToString(c.value, c.format), c.text) << c.format << " -> " << c.text;
}

TEST(Culture, FormatsNumbersWithCustomPatterns) {
  struct Case {
    FormatArg value;
    const char* format;
    const char* text;
  };
  // A # leaves out a digit that isn't needed, so 0.5 gives ".5" and 0 gives nothing. Commas right
  // after the last digit place divide by 1000 each: 123456789 with two of them is 123.456789,
  // written 123. The percent sign multiplies by 100, so 0.256 becomes 25.6 and rounds to 26%.
  // Semicolons part the positive, negative and zero sections, and the negative section writes its
  // own marks in place of the minus sign.
  const Case cases[] = {
      {2.5, "0.00", "2.50"},
      // Custom patterns round the 15 significant digits half up, so 2.675 gives 2.68.
      {2.675, "0.00", "2.68"},
      {0.1, "0.0", "0.1"},
      {16.67f, "0.", "17"},
      {0.5, "#.##", ".5"},
      {0.0, "#.##", ""},
      {1234567, "#,##0", "1,234,567"},
      {0, "#,##0", "0"},
      {-1234.5, "#,##0.0", "-1,234.5"},
      {123456789, "#,##0,,", "123"},
      {5, "000", "005"},
      {12345, "00", "12345"},
      {0.256, "0%", "26%"},
      {0.0256, "0.0\xE2\x80\xB0", "25.6\xE2\x80\xB0"},
      {12345.0, "0.00E+00", "1.23E+04"},
      {0.00012, "0.0e0", "1.2e-4"},
      {-12.5, "0.0;(0.0)", "(12.5)"},
      {12.5, "0.0;(0.0)", "12.5"},
      {0.0, "0.0;(0.0);zero", "zero"},
      {-0.04, "0.0;(0.0);zero", "zero"},  // rounds to zero, so the zero section writes it
      {-0.001, "0.00", "-0.00"},
      {42, "'Score: '0", "Score: 42"},
      {42, "\\#0", "#42"},
      {7, "0 \"#\"", "7 #"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Culture::ToString(c.value, c.format), c.text) << '"' << c.format << '"';
}

TEST(Culture, RejectsSpecifiersATypeDoesNotKnow) {
  struct Case {
    FormatArg value;
    const char* format;
  };
  // D and X need an integer and R a floating-point value. Eight f's ask for one fraction digit
  // more than the seven that a DateTime is written with, and the last date pattern never closes
  // its quote.
  const Case cases[] = {
      {5.0, "D2"},
      {5.0, "X"},
      {5, "R"},
      {5, "C"},
      {5.0, "Q"},
      {5, "F100"},
      {DateTime(2026, 1, 1), "q"},
      {DateTime(2026, 1, 1), "ffffffff"},
      {DateTime(2026, 1, 1), "'open"},
      {TimeSpan(), "hh"},
  };
  for (const Case& c : cases) {
    // The old text must be cleared on failure, so a caller can't go on with a stale result.
    std::string text = "stale";
    EXPECT_FALSE(Culture::TryToString(c.value, c.format, text)) << c.format;
    EXPECT_EQ(text, "") << c.format;
  }
  // ToString fails for the same formats, but returns empty text and logs the format it couldn't
  // use.
  LogCapture capture;
  EXPECT_EQ(Culture::ToString(7.5, "D"), "");
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "\"D\""));
}

TEST(Culture, WritesDatesAsEnUs) {
  const DateTime afternoon(2026, 12, 17, 15, 4, 5, 7);
  const DateTime midnight(2026, 1, 5);
  struct Case {
    DateTime value;
    const char* format;
    const char* text;
  };
  // A single letter picks a standard format, so "d" is the whole short date, and "%d" is needed to
  // get the day number alone. An empty format equals "G". In the 12-hour forms midnight is 12 AM
  // and half past noon is 12:30 PM. F writes fraction digits without trailing zeros, so 500 ms
  // under "FF" is just 5.
  const Case cases[] = {
      {afternoon, "d", "12/17/2026"},
      {afternoon, "", "12/17/2026 3:04:05 PM"},
      {afternoon, "G", "12/17/2026 3:04:05 PM"},
      {midnight, "G", "1/5/2026 12:00:00 AM"},
      {DateTime(2026, 7, 4, 12, 30, 0), "G", "7/4/2026 12:30:00 PM"},
      {afternoon, "D", "Thursday, December 17, 2026"},
      {afternoon, "g", "12/17/2026 3:04 PM"},
      {afternoon, "t", "3:04 PM"},
      {afternoon, "T", "3:04:05 PM"},
      {afternoon, "m", "December 17"},
      {afternoon, "y", "December 2026"},
      {afternoon, "s", "2026-12-17T15:04:05"},
      {afternoon, "u", "2026-12-17 15:04:05Z"},
      {afternoon, "o", "2026-12-17T15:04:05.0070000"},
      {afternoon, "yyyy-MM-dd HH:mm:ss", "2026-12-17 15:04:05"},
      {afternoon, "MM/dd/yyyy HH:mm:ss", "12/17/2026 15:04:05"},
      {afternoon, "ddd, MMM d yy", "Thu, Dec 17 26"},
      {afternoon, "%d", "17"},
      {afternoon, "h:mm:ss.fff tt", "3:04:05.007 PM"},
      {DateTime(2026, 12, 17, 15, 4, 5, 500), "ss.FF", "05.5"},
      {afternoon, "ss.FF", "05"},  // no fraction left: the point goes too
      {midnight, "HH:mm:ss.FFF", "00:00:00"},
      {afternoon, "'at' h\\h", "at 3h"},
      {DateTime::SpecifyKind(afternoon, DateTimeKind::Utc), "HH:mm K", "15:04 Z"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Culture::ToString(c.value, c.format), c.text) << '"' << c.format << '"';
  EXPECT_EQ(Culture::ShortDate(afternoon), "12/17/2026");
  EXPECT_EQ(Culture::GeneralDate(afternoon), "12/17/2026 3:04:05 PM");
}

TEST(Culture, WritesTimeSpans) {
  // The default form writes the day count only when there is one, and seven fraction digits only
  // when there is a fraction. "g" drops trailing zeros and puts one minus sign before the whole
  // text, while "G" writes days and all seven digits even for five seconds.
  const TimeSpan span = TimeSpan::FromMilliseconds(90061001);  // 1 d 1 h 1 min 1.001 s
  EXPECT_EQ(Culture::ToString(span), "1.01:01:01.0010000");
  EXPECT_EQ(Culture::ToString(TimeSpan::FromSeconds(75)), "00:01:15");
  EXPECT_EQ(Culture::ToString(-TimeSpan::FromMilliseconds(1500), "g"), "-0:00:01.5");
  EXPECT_EQ(Culture::ToString(TimeSpan::FromSeconds(5), "G"), "0:00:00:05.0000000");
}

TEST(Culture, ParsesDatesBack) {
  struct Case {
    const char* text;
    bool ok;
    DateTime value;
  };
  // Slashed dates are month first, so 13/1/2026 has no valid month. Two-digit years go to the
  // nearer century: 26 is 2026 and 75 is 1975. Hours run to 23 without AM or PM and to 12 with it,
  // which is why 13:00:00 PM fails. February 29 is accepted only in a leap year.
  const Case cases[] = {
      {"12/17/2026", true, DateTime(2026, 12, 17)},
      {" 1/5/2026 ", true, DateTime(2026, 1, 5)},
      {"12/17/2026 3:04:05 PM", true, DateTime(2026, 12, 17, 15, 4, 5)},
      {"12/17/2026 12:00:00 AM", true, DateTime(2026, 12, 17)},
      {"12/17/2026 12:30:00 pm", true, DateTime(2026, 12, 17, 12, 30, 0)},
      {"12/17/2026 15:04:05", true, DateTime(2026, 12, 17, 15, 4, 5)},
      {"12/17/2026 15:04", true, DateTime(2026, 12, 17, 15, 4, 0)},
      {"12/17/26", true, DateTime(2026, 12, 17)},
      {"1/1/75", true, DateTime(1975, 1, 1)},
      {"2026-12-17 15:04:05", true, DateTime(2026, 12, 17, 15, 4, 5)},
      {"2026-12-17T15:04:05.0070000", true, DateTime(2026, 12, 17, 15, 4, 5, 7)},
      {"2/29/2024", true, DateTime(2024, 2, 29)},
      {"2/29/2026", false, DateTime()},
      {"13/1/2026", false, DateTime()},
      {"12/17/2026 13:00:00 PM", false, DateTime()},
      {"12/17/2026 24:00:00", false, DateTime()},
      {"12/17/2026 3:04:05 XM", false, DateTime()},
      {"12/17/202", false, DateTime()},
      {"12-17-2026", false, DateTime()},
      {"17.12.2026", false, DateTime()},
      {"12/17/2026 garbage", false, DateTime()},
      {"", false, DateTime()},
  };
  for (const Case& c : cases) {
    // A date that no row expects, so a rejected text must be seen to reset the output to
    // DateTime().
    DateTime value(2000, 1, 1);
    EXPECT_EQ(Culture::TryParseDateTime(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
  for (const DateTime& value :
       {DateTime(2026, 12, 17, 15, 4, 5), DateTime(2026, 1, 5), DateTime(1999, 12, 31, 23, 59, 59)}) {
    DateTime back;
    ASSERT_TRUE(Culture::TryParseDateTime(Culture::GeneralDate(value), back));
    EXPECT_EQ(back, value);
    ASSERT_TRUE(Culture::TryParseDateTime(Culture::ShortDate(value), back));
    // The short form has no time of day, so only the date part can come back.
    EXPECT_EQ(back, value.Date());
  }
}

TEST(Culture, FillsCompositeFormats) {
  const DateTime day(2026, 12, 17);
  EXPECT_EQ(Culture::Format("{0}_{1:d}", "ADIDailyCount", day), "ADIDailyCount_12/17/2026");
  EXPECT_EQ(Culture::Format("{0}_{1}", "UnlockSongList", 12), "UnlockSongList_12");
  EXPECT_EQ(Culture::Format("{0:0.0} ms ({1:0.} fps)", 16.666f, 60.02f), "16.7 ms (60 fps)");
  EXPECT_EQ(Culture::Format("{1}{0}{1}", 'a', "b"), "bab");
  // A positive width pads on the left and a negative one on the right. 2.25 is an exact tie that
  // F1 rounds to 2.2, which already fills its width of 3.
  EXPECT_EQ(Culture::Format("[{0,5}|{1,-5}|{2,3:F1}]", 42, true, 2.25), "[   42|True |2.2]");
  EXPECT_EQ(Culture::Format("[{0,-3:D2}] [{0 , 4}]", 7), "[07 ] [   7]");
  // Doubled braces stand for one literal brace, so the first three opening braces are a literal
  // one followed by the start of the item.
  EXPECT_EQ(Culture::Format("{{{0}}} }}{{", 1), "{1} }{");
  EXPECT_EQ(Culture::Format("{0}", std::string("\xC3\xA9t\xC3\xA9")), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(Culture::Format("[{0,4}]", "\xC3\xA9t\xC3\xA9"),
            "[ \xC3\xA9t\xC3\xA9]");  // width counts characters
  EXPECT_EQ(Culture::Format("no items", 1, 2), "no items");
  EXPECT_EQ(Culture::Format("{0}", -0.5), "-0.5");
}

TEST(Culture, ReportsFormatsThatDoNotMatchTheirArguments) {
  // With two arguments, index 2 is already out of range. A space is refused before the index,
  // though it is accepted after it. An unknown specifier inside an item, as in {0:Q}, makes the
  // whole format fail.
  const char* mismatches[] = {
      "{2}", "{0} {2}", "{0",   "{0,}",    "{0,-}", "{0:F2", "}",         "a } b",
      "{x}", "{ 0}",    "{-1}", "{0:{1}}", "{0;5}", "{0:Q}", "{1000000}", "{0,1000000}",
  };
  const FormatArg args[] = {FormatArg(1), FormatArg("two")};
  for (const char* format : mismatches) {
    std::string text = "stale";
    EXPECT_FALSE(Culture::TryFormat(format, args, text)) << format;
    EXPECT_EQ(text, "") << format;
  }
  // Format with too few arguments gives empty text, not a half-filled one, and logs the format
  // string.
  LogCapture capture;
  EXPECT_EQ(Culture::Format("{0} and {1}", 1), "");
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "{0} and {1}"));
}

TEST(Culture, TakesObjectsThroughTheirToString) {
  struct Song {
    std::string ToString() const { return "Song#7"; }
  };
  // The object writes itself and a specifier has no effect on it, so F2 is ignored instead of
  // being reported as an error.
  EXPECT_EQ(Culture::Format("{0} / {0:F2}", Song{}), "Song#7 / Song#7");
}

// Stands in for a user or library that switches the process locale to one with a decimal comma.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Group sizes are given as character values, so this is the number 3, not the digit '3'.
  std::string do_grouping() const override { return "\3"; }
};

TEST(Culture, IgnoresTheGlobalLocale) {
  // The locale takes ownership of the facet and deletes it, so there is no matching delete here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  double value = 0;
  const bool parsed = Culture::TryParseDouble("1,234.5", value);
  const std::string text = Culture::Format("{0} {1:N1} {2:0.00}", 1234.5, 1234.5, 0.25);
  // Results are stored first and checked after the old locale is back, so the expectations and
  // their messages don't run under the changed one.
  std::locale::global(previous);
  EXPECT_TRUE(parsed);
  EXPECT_EQ(value, 1234.5);
  EXPECT_EQ(text, "1234.5 1,234.5 0.25");
}

}  // namespace
}  // namespace eng

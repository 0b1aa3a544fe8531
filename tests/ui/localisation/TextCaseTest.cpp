#include "ui/localisation/TextCase.h"

#include <gtest/gtest.h>

namespace {

struct CaseCase {
  const char* text;
  const char* upper;
  const char* lower;
  const char* title;  // of the lower-cased text, as the title-case lookup does
};

class TextCaseTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(TextCaseTest, MapsEveryScriptTheSameOnEveryMachine) {
  const CaseCase& c = GetParam();
  EXPECT_EQ(TextCase::ToUpperInvariant(c.text), c.upper);
  EXPECT_EQ(TextCase::ToLowerInvariant(c.text), c.lower);
  EXPECT_EQ(TextCase::ToTitleCaseInvariant(TextCase::ToLowerInvariant(c.text)), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCaseTest,
    ::testing::Values(CaseCase{"hello wORLD", "HELLO WORLD", "hello world", "Hello World"},
                      CaseCase{"\u00E9lan vital", "\u00C9LAN VITAL", "\u00E9lan vital", "\u00C9lan Vital"},
                      // invariant: no dotted capital I for Turkish
                      CaseCase{"istanbul", "ISTANBUL", "istanbul", "Istanbul"},
                      // one code point at a time: the sharp s has no single upper case
                      CaseCase{"stra\u00DFe", "STRA\u00DFE", "stra\u00DFe", "Stra\u00DFe"},
                      CaseCase{"\u043F\u0440\u0438\u0432\u0435\u0442 \u041C\u0418\u0420",
                               "\u041F\u0420\u0418\u0412\u0415\u0422 \u041C\u0418\u0420",
                               "\u043F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440",
                               "\u041F\u0440\u0438\u0432\u0435\u0442 \u041C\u0438\u0440"},
                      CaseCase{"ti\u1EBFng vi\u1EC7t", "TI\u1EBENG VI\u1EC6T", "ti\u1EBFng vi\u1EC7t",
                               "Ti\u1EBFng Vi\u1EC7t"},
                      // apostrophes and digits continue a word; other marks start a new one
                      CaseCase{"don't stop-now 3rd", "DON'T STOP-NOW 3RD", "don't stop-now 3rd",
                               "Don't Stop-Now 3rd"},
                      CaseCase{"\u65E5\u672C 2x", "\u65E5\u672C 2X", "\u65E5\u672C 2x", "\u65E5\u672C 2x"}));

}  // namespace

/*
 * Checks a single font without the fallback of a FontChain: which characters its face has, its
 * measurements at a pixel size, and the handles it keeps per size. The coverage and metrics tests
 * take their fonts from the suite's shared library, so a font may already have sizes open from an
 * earlier test. The open tests go through a library of their own or call Font::Open directly to
 * reach its failures.
 */
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/kernel/Log.h"
#include "engine/text/FontLibrary.h"
#include "tests/engine/text/FontFixture.h"
#include "tests/engine/text/TempFontFolder.h"

namespace eng {
namespace {

// One question to one face; name becomes the suffix of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct CoverageCase {
  const char* name;
  const char* font;
  char32_t codePoint;
  bool has;
};

class FontCoverageTest : public test::FontFixture, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(FontCoverageTest, AnswersWhetherTheFaceHasTheCharacter) {
  const auto& c = GetParam();
  // Loaded by family name, so the answer is that of this face alone; a chain would find the
  // missing characters in another font.
  const auto font = library().Load(c.font);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->HasCharacter(c.codePoint), c.has);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontCoverageTest,
    ::testing::Values(CoverageCase{"SansLatin", "Noto Sans", U'A', true},
                      CoverageCase{"SansAccented", "Noto Sans", U'\u00E9', true},
                      CoverageCase{"SansCyrillic", "Noto Sans", U'\u0416', true},
                      CoverageCase{"SansVietnamese", "Noto Sans", U'\u1EC7', true},
                      CoverageCase{"SansNoArabic", "Noto Sans", U'\u0627', false},
                      CoverageCase{"SansNoArabicForms", "Noto Sans", U'\uFEFB', false},
                      CoverageCase{"SansNoHan", "Noto Sans", U'\u65E5', false},
                      CoverageCase{"SansNoThai", "Noto Sans", U'\u0E01', false},
                      CoverageCase{"ArabicLetter", "Noto Sans Arabic", U'\u0627', true},
                      CoverageCase{"ArabicPresentationForm", "Noto Sans Arabic", U'\uFEE3', true},
                      CoverageCase{"ArabicLamAlef", "Noto Sans Arabic", U'\uFEFB', true},
                      CoverageCase{"ArabicNoLatin", "Noto Sans Arabic", U'a', false},
                      CoverageCase{"CjkHan", "Noto Sans CJK SC", U'\u65E5', true},
                      CoverageCase{"CjkKana", "Noto Sans CJK JP", U'\u3042', true},
                      CoverageCase{"CjkHangul", "Noto Sans CJK KR", U'\uD55C', true},
                      CoverageCase{"CjkNoArabic", "Noto Sans CJK SC", U'\u0627', false},
                      CoverageCase{"ThaiLetter", "Noto Sans Thai", U'\u0E01', true},
                      CoverageCase{"DevanagariLetter", "Noto Sans Devanagari", U'\u0939', true},
                      CoverageCase{"NothingHasPrivateUse", "Noto Sans", U'\U0010FFFD', false}),
    [](const auto& info) { return std::string(info.param.name); });

class FontMetricsTest : public test::FontFixture {
 protected:
  void SetUp() override {
    sans_ = library().Load("Noto Sans");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests below use sans_
    // without checking it.
    ASSERT_NE(sans_, nullptr);
  }
  std::shared_ptr<Font> sans_;
};

TEST_F(FontMetricsTest, VerticalMetricsAreConsistentAndGrowWithSize) {
  // Starting from 0 makes the first size prove a positive line height. The tolerance below grows
  // with the size: at 20 the line must be within 3 of 27.2.
  int previousLine = 0;
  for (int size : {8, 20, 40, 100}) {
    SCOPED_TRACE(size);
    EXPECT_GT(sans_->Ascent(size), 0);
    EXPECT_LT(sans_->Descent(size), 0);
    // Descent is negative, so subtracting it adds the part below the baseline: an ascent of 22 and
    // a descent of -6 need a line of at least 28.
    EXPECT_GE(sans_->LineHeight(size), sans_->Ascent(size) - sans_->Descent(size));
    EXPECT_GT(sans_->LineHeight(size), previousLine);
    // Noto Sans' line is about 1.36 em.
    EXPECT_NEAR(sans_->LineHeight(size), 1.36 * size, 0.1 * size + 1);
    previousLine = sans_->LineHeight(size);
  }
}

TEST_F(FontMetricsTest, WidthsAddUpAndScaleWithSize) {
  const int word = sans_->TextWidth("Hello", 20);
  EXPECT_GT(word, 0);
  // The sums are compared with a little slack, which leaves room for rounding and for kerning
  // between neighbouring letters.
  EXPECT_NEAR(sans_->TextWidth("HelloHello", 20), 2 * word, 2);
  EXPECT_NEAR(sans_->TextWidth("Hello", 40), 2 * word, 3);
  int advances = 0;
  for (char32_t c : std::u32string(U"Hello")) advances += sans_->Advance(c, 20);
  EXPECT_NEAR(word, advances, 2);
  EXPECT_GT(sans_->Advance(U'W', 20), sans_->Advance(U'i', 20));
  EXPECT_EQ(sans_->TextWidth("", 20), 0);
}

TEST_F(FontMetricsTest, SizeOutOfRangeAnswersZeroWithAnErrorLine) {
  for (int size : {0, -3, Font::kMaxSize + 1}) {
    SCOPED_TRACE(size);
    // A new capture for each size, so the count below starts from zero every time.
    LogCapture log;
    EXPECT_EQ(sans_->LineHeight(size), 0);
    EXPECT_EQ(sans_->TextWidth("Hello", size), 0);
    EXPECT_EQ(sans_->Handle(size), nullptr);
    // Exactly three: each of the three calls reports the bad size once, with no second line from a
    // nested call.
    EXPECT_EQ(log.Count(LogChannel::Error, "size " + std::to_string(size) + " out of range"), 3);
  }
}

TEST_F(FontMetricsTest, EachSizeIsOpenedOnceAndKept) {
  TTF_Font* twenty = sans_->Handle(20);
  ASSERT_NE(twenty, nullptr);
  EXPECT_EQ(sans_->Handle(20), twenty);
  // Opening another size in between must neither replace nor reopen the handle for 20.
  EXPECT_NE(sans_->Handle(21), twenty);
  EXPECT_EQ(sans_->Handle(20), twenty);
}

TEST(FontOpenTest, CollectionReportsItsFaces) {
  FontLibrary library;
  const auto cjk = library.Load("NotoSansCJK-Regular.ttc");
  ASSERT_NE(cjk, nullptr);
  EXPECT_GE(cjk->FaceCount(), 4);
  // A file name says nothing about the face, so a collection loaded that way gives its first one.
  EXPECT_EQ(cjk->Face(), 0);
}

TEST(FontOpenTest, UnreadableFileOrFaceAnswersNullWithAnErrorLine) {
  test::TempFontFolder folder;
  const auto fake = folder.path() / "Fake.ttf";
  std::ofstream(fake) << "not a font";
  // The library is a temporary that is gone after this statement; the shared pointer keeps the
  // font alive for File() below.
  const auto sans = FontLibrary().Load("Noto Sans");
  ASSERT_NE(sans, nullptr);

  LogCapture log;
  EXPECT_EQ(Font::Open(fake), nullptr);
  EXPECT_EQ(Font::Open(folder.path() / "Missing.ttf"), nullptr);
  // This file can be read, but it has no face 7, which must fail like a missing file.
  EXPECT_EQ(Font::Open(sans->File(), 7), nullptr);
  EXPECT_EQ(log.Count(LogChannel::Error, "[Font] cannot open"), 3);
}

}  // namespace
}  // namespace eng

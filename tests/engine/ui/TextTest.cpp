/*
 * Checks how text is measured, wrapped, split into pieces and placed, for the UI label and for
 * TextMesh. Expected sizes are computed at run time from the same font chain the label uses,
 * through Width and LineHeight, so they hold for whatever fonts are loaded. Preferred sizes can be
 * read straight after a setter, while the tests that look at pieces() call Rebuild first.
 */
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/text/FontChain.h"
#include "engine/text/Utf8.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

constexpr int kSize = 40;

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    label = Box("Label", canvas->gameObject(), {0, 0}, {2000, 400})->gameObject()->AddComponent<Text>();
    label->SetFontSize(kSize);
  }
  // Measured with the label's own fonts, to set up boxes that wrap at known places.
  static float Width(std::string_view text) {
    return TextFonts::ChainFor(Text::kDefaultFont).PreferredWidth(text, kSize);
  }
  static float LineHeight() {
    return static_cast<float>(TextFonts::ChainFor(Text::kDefaultFont).Layout("x", kSize).lineHeight);
  }
  // The height stays at 400, the label's starting value, so that the width alone decides where
  // lines break.
  void SetBoxWidth(float width) { label->rectTransform()->SetSizeDelta({width, 400}); }

  Canvas* canvas = nullptr;
  Text* label = nullptr;
};

// The rest has to fit on a single line of the box as well, or the line count would be higher than
// stated.
struct WrapCase {
  const char* name;
  std::string firstLine;  // what fits the box
  std::string rest;       // the text continues with a break and this
  std::string separator;  // between them: a space, or nothing for Chinese
  int lines;              // lines at the box width of firstLine
};

// TextTest already derives from the gtest Test class, so the parameter comes from the plain
// interface; TestWithParam would bring in a second Test base.
class TextWrapTest : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, PreferredHeightWrapsAtTheBoxWidth) {
  const WrapCase& c = GetParam();
  const std::string text = c.firstLine + c.separator + c.rest;
  label->SetText(text);
  label->SetLineSpacing(1.5f);
  // One unit of slack, so that rounding cannot push the last word or character of the first line
  // onto the next.
  SetBoxWidth(Width(c.firstLine) + 1);
  const float line = LineHeight();
  ASSERT_GT(line, 0);

  EXPECT_NEAR(label->preferredWidth(), Width(text), 0.5f) << "the width is the unwrapped line";
  // Proves that the whole text is wider than the box; otherwise the height check could pass
  // without wrapping.
  EXPECT_GT(label->preferredWidth(), Width(c.firstLine) + 1);
  // Spacing applies to the lines after the first: two lines at 1.5 are 1 + 1.5 = 2.5 line heights.
  EXPECT_NEAR(label->preferredHeight(), line + (c.lines - 1) * line * 1.5f, 0.01f);

  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_NEAR(label->preferredHeight(), line, 0.01f) << "overflowing text stays on one line";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TextWrapTest,
    ::testing::Values(
        WrapCase{"Latin", "Tap the tiles", "to the beat", " ", 2},
        // Already in visual order, as the localisation layer hands it over.
        WrapCase{
            "Arabic",
            "\u0627\u0644\u0645\u0648\u0633\u064A\u0642\u0649 \u0627\u0644\u062C\u062F\u064A\u062F\u0629",
            "\u0645\u0631\u062D\u0628\u0627", " ", 2},
        // Chinese wraps between any two characters: eight of the same width, four to a line.
        WrapCase{"Chinese", "\u4E2D\u6587\u6D4B\u8BD5", "\u6362\u884C\u6587\u5B57", "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, MarkupColoursTextWithoutTakingRoom) {
  label->SetText("<color=#FF0000>Perfect</color> x2");
  EXPECT_EQ(label->displayedText(), "Perfect x2");
  EXPECT_NEAR(label->preferredWidth(), Width("Perfect x2"), 0.5f);
  // Pieces are the drawn runs, split where the colour changes. The second one has no colour of its
  // own and starts exactly where the first one ends.
  label->Rebuild();
  ASSERT_GE(label->pieces().size(), 2u);
  EXPECT_EQ(label->pieces()[0].text, U"Perfect");
  EXPECT_EQ(label->pieces()[0].markupColor, Color(1, 0, 0, 1));
  EXPECT_EQ(label->pieces()[1].text, U" x2");
  EXPECT_FALSE(label->pieces()[1].markupColor.has_value());
  EXPECT_NEAR(label->pieces()[1].topLeft.x - label->pieces()[0].topLeft.x, label->pieces()[0].width, 0.01f);

  label->SetSupportRichText(false);
  EXPECT_GT(label->preferredWidth(), Width("Perfect x2")) << "without rich text the markup is text";
}

TEST_F(TextTest, TruncateDropsTheLinesThatDoNotFit) {
  label->SetText("one\ntwo\nthree");
  // Room for two and a half lines: the third would need the full three, so it is dropped whole and
  // not cut through.
  label->rectTransform()->SetSizeDelta({500, LineHeight() * 2.5f});
  label->Rebuild();
  std::vector<std::u32string> shown;
  for (const TextPiece& p : label->pieces()) shown.push_back(p.text);
  EXPECT_THAT(shown, ElementsAre(U"one", U"two"));
  label->SetVerticalOverflow(VerticalWrapMode::Overflow);
  label->Rebuild();
  EXPECT_EQ(label->pieces().size(), 3u);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheBox) {
  label->SetText("mid");
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->rectTransform()->SetSizeDelta({600, 200});
  label->Rebuild();
  ASSERT_EQ(label->pieces().size(), 1u);
  const TextPiece& p = label->pieces()[0];
  // The pivot is in the middle, so the box starts at x = -300 and half of the unused width comes
  // before the text. The y axis points up, which puts the top of a centred line half a line height
  // above 0.
  EXPECT_NEAR(p.topLeft.x, -300 + (600 - Width("mid")) / 2, 0.01f);
  EXPECT_NEAR(p.topLeft.y, (LineHeight()) / 2, 0.01f) << "the line is centred on the pivot";
}

// The three rebuilds are the first text, the second text and the new box size. Drawing again
// without a change adds none, and neither does the colour.
TEST_F(TextTest, GeometryRebuiltIsRaisedOncePerChange) {
  int rebuilt = 0;
  label->onGeometryRebuilt.AddListener([&] { ++rebuilt; });
  label->SetText("score");
  BuildDrawList();
  BuildDrawList();
  EXPECT_EQ(rebuilt, 1);
  label->SetColor(Color::Black());
  BuildDrawList();
  EXPECT_EQ(rebuilt, 1) << "a colour is not geometry";
  label->SetText("score 2");
  BuildDrawList();
  label->rectTransform()->SetSizeDelta({300, 100});
  BuildDrawList();
  EXPECT_EQ(rebuilt, 3);
}

TEST_F(TextTest, ContentSizeFitterTakesThePreferredSize) {
  label->SetText("fit me");
  // Keeps the text on one line, so that the preferred height is a single line height whatever the
  // width is.
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  ContentSizeFitter* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(FitMode::PreferredSize);
  fitter->SetVerticalFit(FitMode::PreferredSize);
  // Applies the fit at once instead of waiting for a frame, replacing the 2000 x 400 box from
  // SetUp.
  LayoutRebuilder::ForceRebuildLayoutImmediate(label->rectTransform());
  EXPECT_NEAR(label->rectTransform()->rect().width, Width("fit me"), 0.5f);
  EXPECT_NEAR(label->rectTransform()->rect().height, LineHeight(), 0.01f);
}

TEST_F(TextTest, TextMeshBoundsFollowAnchorAndCharacterSize) {
  TextMesh* mesh = CreateUIObject("Mesh", canvas->gameObject())->AddComponent<TextMesh>();
  mesh->SetText("Great");
  mesh->SetFontSize(kSize);
  mesh->SetCharacterSize(2);
  mesh->SetAnchor(TextAnchor::MiddleCenter);
  // The character size of 2 comes out as a scale of 0.2, a tenth of a unit per step, on top of the
  // font's own measurements.
  const float w = Width("Great") * 0.2f;
  const float h = LineHeight() * 0.2f;
  const Rect b = mesh->localBounds();
  EXPECT_NEAR(b.width, w, 0.01f);
  EXPECT_NEAR(b.height, h, 0.01f);
  EXPECT_NEAR(b.x, -w / 2, 0.01f);
  EXPECT_NEAR(b.y, -h / 2, 0.01f);
  mesh->SetAnchor(TextAnchor::UpperLeft);
  EXPECT_NEAR(mesh->localBounds().y, -h, 0.01f) << "the top-left corner sits at the origin";

  // The bounds double with the scale, but the anchored corner stays on the object's position, the
  // canvas centre at (540, 960). The text therefore grows right and down from there.
  mesh->GetComponent<RectTransform>()->SetLocalScale({2, 2, 1});
  const Rect world = mesh->worldBounds();
  EXPECT_NEAR(world.width, 2 * w, 0.01f);
  EXPECT_NEAR(world.x, 540, 0.01f);
  EXPECT_NEAR(world.yMax(), 960, 0.01f);
}

}  // namespace
}  // namespace eng::test

/*
 * Checks how a LocalizationText turns a key into the text it shows: translated, marked with its
 * direction, wrapped, shrunk to its box and limited to the smallest size in its group. The fixture
 * installs a small table and a canvas. Tests choose the language, build labels with Label, FitsAt
 * or Mesh, and call Step, which starts the labels; later language changes and SetKey calls act at
 * once, without another frame. Expected sizes are worked out from the fonts' own measurements
 * instead of being written as fixed numbers.
 */
#include "ui/localisation/LocalizationText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/LocalisationFixture.h"
#include "engine/kernel/Log.h"
#include "engine/text/Bidi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFonts.h"
#include "engine/ui/TextMesh.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/localisation/TextMeshControl.h"

namespace uiloc_test {
namespace {

// Invisible direction marks. The left-to-right one stands in front of the shown text, the
// right-to-left one at the right end of Arabic, so comparisons with the shown text have to include
// them.
const std::string kLrm = "\u200E";
const std::string kRlm = "\u200F";
// "This game is great", joined as the table stores Arabic.
const std::string kArabicThreeWords = eng::ArabicShaping(
    std::string_view("\u0647\u0630\u0647 \u0644\u0639\u0628\u0629 \u0631\u0627\u0626\u0639\u0629"));

// Splits at each single space and keeps empty pieces: "a  b" gives "a", "" and "b", and an empty
// text gives one empty word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (size_t start = 0;;) {
    const size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return words;
    start = end + 1;
  }
}

class LocalizationTextTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    RegisterLocalisationComponents();
    // The lengths matter. "short" is tiny in English and long in French, while "mid" goes from the
    // longer "Continue" to "Suite", so a language change moves the smallest fit of a group to the
    // other label. The X in "coins" is a marker for the insert tests.
    SetTable(
        {"English", "French", "Japanese", "Arabic"},
        {
            {"two", {{"English", "AAAA BBBB"}, {"French", "CCCC DDDD"}}},
            {"three", {{"English", "one two three"}, {"Arabic", kArabicThreeWords}}},
            {"long", {{"English", "AAAAAAAAAAAAA"}}},
            {"long_pair", {{"English", "AAAAAAAAAAAAA BB"}}},
            {"jp", {{"English", "Japanese"}, {"Japanese", "\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8"}}},
            {"coins", {{"English", "Get X coins"}}},
            {"short", {{"English", "Go"}, {"French", "Allez, on y va maintenant"}}},
            {"mid", {{"English", "Continue"}, {"French", "Suite"}}},
        });
    eng::GameObject* object = eng::CreateUIObject("Canvas");
    object->AddComponent<eng::Canvas>();
    object->AddComponent<eng::CanvasScaler>();
    canvas = object;
  }

  // A UI text label with its localised settings; it starts with the next frame.
  LocalizationText* Label(const std::string& key, eng::Vector2 box = {1000, 400}, int size = 40,
                          WrapMode wrap = WrapMode::WrapNotAllowed, bool resize = true,
                          const std::string& tag = "", const std::string& name = "Label") {
    eng::GameObject* object = eng::CreateUIObject(name, canvas);
    // The default box of 1000 by 400 leaves room for the short texts, so tests about other things
    // see no shrinking.
    eng::RectOf(object)->SetSizeDelta(box);
    auto* text = object->AddComponent<eng::Text>();
    text->SetFontSize(size);
    // A text that still reads "template" shows that the label has not written to it.
    text->SetText("template");
    auto* label = object->AddComponent<LocalizationText>();
    // The settings can follow AddComponent because the label reads them when it starts, in the
    // next Step. Tests use the same gap to set further fields on the returned label.
    label->key = key;
    label->wrapMode = wrap;
    label->resize = resize;
    label->tag = tag;
    return label;
  }
  static eng::Text* TextOf(const LocalizationText* label) {
    return label->gameObject()->GetComponent<eng::Text>();
  }
  static float Width(std::string_view text, int size) {
    // Measures with the default font's chain, so a box built from this width matches a text that
    // keeps the default font.
    return eng::TextFonts::ChainFor(eng::Text::kDefaultFont).PreferredWidth(text, size);
  }

  eng::GameObject* canvas = nullptr;
};

// ---- wrapping ----

struct WrapCase {
  // Also becomes part of the test's name, which GoogleTest restricts to letters, digits and
  // underscores.
  const char* name;
  const char* language;
  const char* key;
  std::string fits;      // the box is just wider than this text
  std::string expected;  // shown, after the direction mark
};

class LocalizationWrapTest : public LocalizationTextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LocalizationWrapTest, WrapsByWordsOrCharactersAtTheBoxWidth) {
  const WrapCase& c = GetParam();
  LanguageManager::UseLanguage(c.language);
  // One unit more than the measured text keeps rounding from breaking a line that should just fit.
  // Resizing is off, otherwise the label could shrink the text instead of leaving the wrapping
  // alone to be seen.
  LocalizationText* label =
      Label(c.key, {Width(c.fits, 20) + 1, 400}, 20, WrapMode::WrapAllowed, /*resize=*/false);
  Step();
  // The mark stands once at the very front and is not repeated after a line break.
  EXPECT_EQ(TextOf(label)->text(), kLrm + c.expected);
}

// In TwoPerLine the box is one unit wider than "one two", so "three" no longer fits and starts a
// new line, and the space at the break is dropped. In Japanese the box holds three characters, so
// the seven of the text split into 3, 3 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationWrapTest,
    ::testing::Values(WrapCase{"TwoWords", "English", "two", "AAAA", "AAAA\nBBBB"},
                      WrapCase{"TwoPerLine", "English", "three", "one two", "one two\nthree"},
                      WrapCase{"AllFit", "English", "three", "one two three", "one two three"},
                      // a word wider than the box keeps a line of its own, whole
                      WrapCase{"LongWordAlone", "English", "long_pair", "AAAA", "AAAAAAAAAAAAA\nBB"},
                      // Japanese breaks between any two characters and adds no spaces
                      WrapCase{"Japanese", "Japanese", "jp", "\u65E5\u672C\u8A9E",
                               "\u65E5\u672C\u8A9E\n\u30C6\u30AD\u30B9\n\u30C8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTextTest, WithoutWrappingTheTextStaysOnOneLineAndOverflows) {
  LanguageManager::UseLanguage("English");
  LocalizationText* label = Label("two", {Width("AAAA", 20) + 1, 400}, 20, WrapMode::WrapNotAllowed, false);
  Step();
  EXPECT_EQ(TextOf(label)->text(), kLrm + "AAAA BBBB");
  EXPECT_EQ(TextOf(label)->fontSize(), 20);
}

// ---- fitting ----

TEST_F(LocalizationTextTest, ATooWideTextShrinksToItsBox) {
  LanguageManager::UseLanguage("English");
  const std::string shown = kLrm + "AAAA BBBB";
  // The box is as wide as the text would be at size 36, plus half a unit. If the text measured 200
  // at size 40, the box would be 180.5 and the size 40 * 180.5 / 200 = 36.1, cut to 36. Without
  // the half unit, rounding could land just under 36 and give 35.
  const float width = Width(shown, 40) * 36 / 40 + 0.5f;
  LocalizationText* label = Label("two", {width, 400}, 40);
  Step();
  EXPECT_EQ(TextOf(label)->fontSize(), 36);
  // No smaller label shares a group with this one, so its own fit and the shown size agree.
  EXPECT_EQ(label->untrimmedCharSize(), 36);
  EXPECT_LE(TextOf(label)->preferredWidth(), width);
}

TEST_F(LocalizationTextTest, OneLongWordIsShrunkOnItsOwnLine) {
  LanguageManager::UseLanguage("English");
  LocalizationText* label = Label("long", {60, 200}, 20, WrapMode::WrapAllowed);
  Step();
  const std::string shown = kLrm + "AAAAAAAAAAAAA";
  EXPECT_EQ(TextOf(label)->text(), shown) << "one token, one line";
  // Wrapping cannot split a single word, so the width alone sets the size. A text measuring 130 at
  // size 20 would give 20 * 60 / 130 = 9.2, cut to 9.
  EXPECT_EQ(TextOf(label)->fontSize(), static_cast<int>(20 * 60 / Width(shown, 20)));
  EXPECT_LT(TextOf(label)->fontSize(), 20);
}

TEST_F(LocalizationTextTest, ATooTallWrappedTextShrinksByHeightFirst) {
  LanguageManager::UseLanguage("English");
  const float width = Width("AAAA", 40) + 1;
  // The height of the two wrapped lines at full size. The box gets 60 per cent of it, so the lines
  // fit across but not down.
  const float tall =
      eng::TextFonts::ChainFor(eng::Text::kDefaultFont).PreferredHeight(kLrm + "AAAA\nBBBB", 40, width);
  const float height = tall * 0.6f;
  LocalizationText* label = Label("two", {width, height}, 40, WrapMode::WrapAllowed);
  Step();
  eng::Text* text = TextOf(label);
  // This is about 24. It is calculated rather than written out because the cast may turn a value a
  // hair under 24 into 23.
  EXPECT_EQ(text->fontSize(), static_cast<int>(40 * height / tall));
  EXPECT_EQ(std::count(text->text().begin(), text->text().end(), '\n'), 1) << "still two lines";
  EXPECT_LE(text->preferredHeight(), height);
}

TEST_F(LocalizationTextTest, AUiLabelNeverShrinksBelowOne) {
  LanguageManager::UseLanguage("English");
  // Half a unit is far narrower than the word, so the size in proportion would be cut to 0.
  LocalizationText* label = Label("long", {0.5f, 400}, 40);
  Step();
  EXPECT_EQ(TextOf(label)->fontSize(), 1);
}

// Boxes in which each label fits at the given size, starting from 50.
class LocalizationGroupTest : public LocalizationTextTest {
 protected:
  // Returns a label whose own fit is the given size. A text 500 wide at size 50, asked to fit at
  // 36, gets a box of 360.5, and 50 * 360.5 / 500 = 36.05 is cut to 36. Choose the language before
  // calling: the box is measured from the current translation and does not change with a later
  // one.
  LocalizationText* FitsAt(const std::string& key, int size, const std::string& tag) {
    const std::string shown = kLrm + LanguageManager::GetString(key);
    return Label(key, {Width(shown, 50) * size / 50 + 0.5f, 400}, 50, WrapMode::WrapNotAllowed, true, tag);
  }
};

TEST_F(LocalizationGroupTest, EveryLabelOfAGroupShowsTheSmallestFittedSize) {
  LanguageManager::UseLanguage("English");
  LocalizationText* a = FitsAt("two", 44, "g");
  LocalizationText* b = FitsAt("three", 36, "g");
  LocalizationText* c = FitsAt("coins", 40, "g");
  LocalizationText* alone = FitsAt("mid", 30, "other");
  Step();
  // The own fits are 44, 36 and 40, so the group takes 36. The label at 30 is smaller still, but
  // its tag differs, so it does not pull the others down.
  EXPECT_EQ(TextOf(a)->fontSize(), 36);
  EXPECT_EQ(TextOf(b)->fontSize(), 36);
  EXPECT_EQ(TextOf(c)->fontSize(), 36);
  EXPECT_EQ(a->untrimmedCharSize(), 44) << "its own fit is kept apart from the group limit";
  EXPECT_EQ(c->maxSize(), 36);
  EXPECT_EQ(TextOf(alone)->fontSize(), 30) << "another group";

  // A plain refresh keeps the limit; only a language change forgets it.
  a->Refresh();
  // Its own fit is 44, so a lost limit would show here as a larger size than its neighbours have.
  EXPECT_EQ(TextOf(a)->fontSize(), 36);
}

TEST_F(LocalizationGroupTest, ALanguageChangeRefitsTheGroupToTheNewSmallest) {
  LanguageManager::UseLanguage("English");
  LocalizationText* go = FitsAt("short", 50, "g");  // "Go": room to spare in English
  LocalizationText* mid = FitsAt("mid", 44, "g");
  Step();
  // "Go" would fit at the full 50, but "Continue" in the same group fits at 44.
  EXPECT_EQ(TextOf(go)->fontSize(), 44);
  LanguageManager::UseLanguage("French");  // the long French text shrinks far below 44
  // Read after the change without a Step, since the language event itself refits the labels. The
  // cast makes the value comparable with the whole-number font size.
  const int french = static_cast<int>(go->untrimmedCharSize());
  EXPECT_LT(french, 30);
  EXPECT_EQ(TextOf(go)->fontSize(), french);
  // The limit now comes from the other label. Both have to be measured in French before either
  // takes its final size, whichever is refreshed first.
  EXPECT_EQ(TextOf(mid)->fontSize(), french);
  EXPECT_GT(mid->untrimmedCharSize(), french) << "\"Suite\" alone would fit larger";
}

// ---- right to left ----

struct StackCase {
  const char* name;
  // Both texts are in visual order, left to right as drawn. This one has the breaks added by
  // wrapping, while source has its own breaks only, which tells where a line really ends.
  std::string shown;
  std::string source;
  std::string expected;
};

// StackRightToLeftLines is static and works on plain strings, so these cases need no table, canvas
// or language.
class StackRightToLeftTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackRightToLeftTest, PutsTheWrappedPiecesOfEachLineInReadingOrder) {
  const StackCase& c = GetParam();
  EXPECT_EQ(LocalizationText::StackRightToLeftLines(c.shown, c.source), c.expected);
}

// A break added by wrapping counts as one dropped space. In TwoSourceLines "c b" and "a" make 3 +
// 1 + 1 = 5, the length of "c b a", so those two pieces swap places; "e" and "d" make 3, the
// length of "e d", and swap as well. Pieces do not move across a real line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, StackRightToLeftTest,
    ::testing::Values(
        // visual "c b a" wrapped after two words: the first word goes on top
        StackCase{"ThreeWords", "c b\na", "c b a", "a\nc b"},
        StackCase{"Unwrapped", "c b a", "c b a", "c b a"},
        StackCase{"TwoSourceLines", "c b\na\ne\nd", "c b a\ne d", "a\nc b\nd\ne"},
        // the wrap dropped three spaces: the line never reaches its length and ends with the text
        StackCase{"RepeatedSpaces", "b\na", "b   a", "a\nb"},
        // pieces that account for more than the source (a wrap that dropped nothing): the rest
        // follows in order instead of being matched against a line that is not there
        StackCase{"PastTheLastLine", "abc\ndef\ngh\nx", "abcdefgh\nx", "def\nabc\ngh\nx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTextTest, AWrappedArabicLineShowsItsFirstWordOnTop) {
  LanguageManager::UseLanguage("Arabic");
  const std::string visual = LanguageManager::ValidateText(kArabicThreeWords);
  const std::vector<std::string> words = Words(visual);  // last word first, the mark on the first word
  ASSERT_EQ(words.size(), 3u);
  // Wrapping runs over the visual string from the left, so this box takes the last two words of
  // the sentence into the first line and leaves the first word for the second.
  const float width = Width(words[0] + " " + words[1], 30) + 1;
  LocalizationText* label = Label("three", {width, 400}, 30, WrapMode::WrapAllowed, false);
  Step();
  // The two wrapped pieces have changed places, while the words inside a piece keep their visual
  // order.
  EXPECT_EQ(TextOf(label)->text(), words[2] + "\n" + words[0] + " " + words[1]);
  EXPECT_EQ(words[2].substr(words[2].size() - kRlm.size()), kRlm) << "the mark sits at the right end";
  // Drawn right-aligned, the top line reads as the start of the sentence.
  EXPECT_EQ(label->formatedText(), visual);
}

// ---- refreshing ----

TEST_F(LocalizationTextTest, ALanguageChangeRetranslatesShownAndHiddenLabels) {
  LanguageManager::UseLanguage("English");
  LocalizationText* shown = Label("two", {1000, 400}, 40, WrapMode::WrapNotAllowed, true, "", "Shown");
  LocalizationText* hidden = Label("two", {1000, 400}, 40, WrapMode::WrapNotAllowed, true, "", "Hidden");
  Step();
  // Hidden after the first Step, so the label has started and holds the English text when the
  // language changes.
  hidden->gameObject()->SetActive(false);
  LanguageManager::UseLanguage("French");
  EXPECT_EQ(TextOf(shown)->text(), kLrm + "CCCC DDDD");
  EXPECT_EQ(TextOf(hidden)->text(), kLrm + "AAAA BBBB") << "a hidden label waits";
  // The flag records the missed change, and enabling the object carries it out at once, without a
  // Step.
  EXPECT_TRUE(hidden->refreshFlag());
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(TextOf(hidden)->text(), kLrm + "CCCC DDDD");
}

TEST_F(LocalizationTextTest, ALabelStartedBeforeTheConfigurationKeepsItsTemplateTextUntilEnabledAgain) {
  ConfigState::isConfigFinish = false;
  LocalizationText* label = Label("two");
  Step();
  EXPECT_EQ(TextOf(label)->text(), "template");
  ConfigState::isConfigFinish = true;
  // The finished configuration does not reach the label by itself, and a further frame does not
  // either. Being enabled again is what makes it look once more.
  Step();
  EXPECT_EQ(TextOf(label)->text(), "template");
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  EXPECT_EQ(TextOf(label)->text(), kLrm + "AAAA BBBB");
}

TEST_F(LocalizationTextTest, AMissingTranslationLeavesTheLabelAndWarns) {
  LocalizationText* label = Label("no_such_key");
  label->textFormatting = TextFormatting::ForceTileCase;  // a missing key gives "" only in title case
  // Capturing has to begin before Step, because the label looks up its key, and warns, when it
  // starts.
  eng::LogCapture log;
  Step();
  EXPECT_EQ(TextOf(label)->text(), "template");
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Warning, "[LocalizationText] Missing translation key: no_such_key"));
}

TEST_F(LocalizationTextTest, InsertsReplaceTheirMarkersOrFollowTheText) {
  LanguageManager::UseLanguage("English");
  LocalizationText* label = Label("coins");
  Step();
  // The last two arguments are the insert and the marker it replaces: X in "Get X coins" becomes
  // 5.
  label->SetKey("coins", "5", "X");
  EXPECT_EQ(TextOf(label)->text(), kLrm + "Get 5 coins");
  // Passes a new insert without a marker. The X from the last SetKey is still used, on the
  // translation and not on the shown "Get 5 coins".
  label->Refresh("9");
  EXPECT_EQ(TextOf(label)->text(), kLrm + "Get 9 coins") << "the replacement markers stay";
  // Without a marker the insert goes behind the text after a space. The former marker is forgotten
  // too, so the X stays visible.
  label->SetKey("coins", std::vector<std::string>{"now"});
  EXPECT_EQ(TextOf(label)->text(), kLrm + "Get X coins now");
  // A key without inserts also clears "now", which would otherwise trail the new text.
  label->SetKey("two");
  EXPECT_EQ(TextOf(label)->text(), kLrm + "AAAA BBBB");
}

TEST_F(LocalizationTextTest, TheIosKeyIsNotUsedOnTheDesktop) {
  LocalizationText* label = Label("two");
  label->ios_key = "coins";
  Step();
  EXPECT_EQ(label->key, "two");
  EXPECT_EQ(TextOf(label)->text(), kLrm + "AAAA BBBB");
}

TEST_F(LocalizationTextTest, ALabelWithoutATextIsLeftOutWithAnErrorLine) {
  eng::GameObject* object = eng::CreateUIObject("Bare", canvas);
  auto* bare = object->AddComponent<LocalizationText>();
  bare->key = "two";
  bare->tag = "g";
  // Shares the tag "g" with the bare label, so refitting this group would run into the bare one if
  // it were still listed.
  LocalizationText* other = Label("two", {1000, 400}, 40, WrapMode::WrapNotAllowed, true, "g");
  eng::LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "1Bare"));
  EXPECT_FALSE(bare->initiated());
  const auto& all = LocalizationText::allLocalizeTexts();
  // Not being in the shared list is what keeps the later group refit from reaching a label that
  // has no text control.
  EXPECT_EQ(std::count(all.begin(), all.end(), eng::Ref<LocalizationText>(bare)), 0);
  // Group refits, language changes and its own calls pass it by.
  LanguageManager::UseLanguage("French");
  // A direct call bypasses the list, so the label itself has to cope with having no control.
  bare->SetKey("coins");
  LocalizationText::RefreshSizeForAllGroups();
  EXPECT_EQ(TextOf(other)->text(), kLrm + "CCCC DDDD");
  EXPECT_EQ(bare->textControl(), nullptr);
}

TEST_F(LocalizationTextTest, ADestroyedLabelLeavesTheListAndTheLanguageEvent) {
  LocalizationText* label = Label("two");
  Step();
  // Counted after Step, when the label has subscribed, so that exactly its own listener is missing
  // afterwards.
  const size_t listeners = LanguageManager::LanguageChanged.listenerCount();
  eng::DestroyImmediate(label->gameObject());
  EXPECT_EQ(LanguageManager::LanguageChanged.listenerCount(), listeners - 1);
  // The list is static and outlives a test. A label that stayed in it would be met by the labels
  // of later tests.
  EXPECT_TRUE(LocalizationText::allLocalizeTexts().empty());
  LanguageManager::UseLanguage("French");  // reaches nothing that is gone
}

// ---- 3D text ----

class LocalizationMeshTest : public LocalizationTextTest {
 protected:
  // Builds a 3D text outside the canvas. The test sets the box fields on the returned label before
  // Step.
  LocalizationText* Mesh(const std::string& key, ResizeMode mode, eng::GameObject* parent = nullptr) {
    eng::GameObject* object = eng::GameObject::Create("Mesh", parent);
    mesh = object->AddComponent<eng::TextMesh>();
    mesh->SetFontSize(40);
    mesh->SetCharacterSize(1);
    // Centred on the object's origin, like the box it has to fit.
    mesh->SetAnchor(eng::TextAnchor::MiddleCenter);
    auto* label = object->AddComponent<LocalizationText>();
    label->key = key;
    label->resizeMode = mode;
    return label;
  }
  eng::TextMesh* mesh = nullptr;
};

TEST_F(LocalizationMeshTest, AMeshShrinksItsCharacterSizeToTheMarginedBox) {
  LanguageManager::UseLanguage("English");
  LocalizationText* label = Mesh("long", ResizeMode::ManualySetBounds);
  label->width = 10;
  label->height = 10;
  label->margin = 0.1f;
  Step();
  const eng::Rect box = label->bounds();
  // A margin of 0.1 takes a tenth of the width off both sides: 10 - 2 * 1 = 8, and the left edge
  // moves from -5 to -4.
  EXPECT_FLOAT_EQ(box.x, -4);
  EXPECT_FLOAT_EQ(box.width, 8);
  const eng::Rect shown = TextMeshControl::RenderedRect(*mesh, *mesh->gameObject());
  EXPECT_LT(mesh->characterSize(), 1);
  // The character size is fractional, so the text fills the box almost exactly instead of dropping
  // to the next whole size as a UI text does.
  EXPECT_NEAR(shown.width, 8, 0.01f);
  EXPECT_FALSE(label->textControl()->IsTextOutOfBounds());
}

TEST_F(LocalizationMeshTest, WithoutABoundingRendererTheMeshIsNotResized) {
  LanguageManager::UseLanguage("English");
  LocalizationText* label = Mesh("long", ResizeMode::BoundingRenderer);
  eng::LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains(eng::LogChannel::Warning, "Nie ma renderera okreslajacego boundsy, obiekt: Mesh"));
  // The label switches its own resizing off, so the long word stays at character size 1 and is
  // still translated.
  EXPECT_FALSE(label->resize);
  EXPECT_EQ(mesh->characterSize(), 1);
  EXPECT_EQ(mesh->text(), kLrm + "AAAAAAAAAAAAA");
}

TEST_F(LocalizationMeshTest, TheParentsRendererGivesTheBox) {
  LanguageManager::UseLanguage("English");
  eng::GameObject* frame = eng::GameObject::Create("Frame");
  auto* frameText = frame->AddComponent<eng::TextMesh>();
  frameText->SetFontSize(40);
  frameText->SetAnchor(eng::TextAnchor::MiddleCenter);
  // The frame's own text is the renderer that gives the box, so it must have its content before
  // the label starts.
  frameText->SetText("AAAA");
  LocalizationText* label = Mesh("long", ResizeMode::BoundingRenderer, frame);
  Step();
  // Both rectangles are expressed in the space of the label's object; measured each in its own
  // object they could not be compared.
  EXPECT_EQ(label->bounds(), TextMeshControl::RenderedRect(*frameText, *mesh->gameObject()));
  EXPECT_NEAR(TextMeshControl::RenderedRect(*mesh, *mesh->gameObject()).width, label->bounds().width, 0.01f);
}

}  // namespace
}  // namespace uiloc_test

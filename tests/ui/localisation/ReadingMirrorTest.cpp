/*
 * Checks that ReadingMirror lays out the boxes below a row the other way round in Arabic and puts
 * them back exactly in English. BuildRow makes an inactive row from a fixed set of boxes, a test
 * shows it and changes the language, and Edges measures where the boxes lie before and after. The
 * mirror reacts to a language change at once while its row is shown, and when the row is shown
 * again if it was hidden. Nested mirrors that turn a picture and positions set by code through
 * PlaceX are covered too.
 */
#include "ui/localisation/ReadingMirror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/RegisterLocalisationComponents.h"

namespace uiloc_test {
namespace {

// The width turns the boxes' offsets into edges. The cover, centred at 144 and 196 wide, runs from
// 46 to 242 and should lie from 758 to 954 when mirrored.
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 200;

// A box under the row, as a template writes it.
struct Box {
  std::string name;
  // Where the two anchors differ, the size is added to the span between them. Name stretches over
  // the whole row with -660, so it is 1000 - 660 = 340 wide, starts at 270 and ends at 610.
  eng::Vector2 anchorMin, anchorMax, pivot, at, size;
  float turn = 0;
};

// The boxes of a song row: cover on the left, name stretched beside it, buttons on the right, a
// badge inside the cover's corner and a centred wave.
const std::vector<Box> kBoxes = {
    {"Cover", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {144, 0}, {196, 196}, 0},
    {"Name", {0, 1}, {1, 1}, {0, 1}, {270, -38}, {-660, 60}, 0},
    {"Buttons", {1, 0}, {1, 1}, {1, 0.5f}, {-56, 0}, {260, -24}, 0},
    {"Wave", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-30, -70}, {120, 40}, 12},
};

class ReadingMirrorTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    RegisterLocalisationComponents();
    // The table gets a column for each known language, though the tests need just the switch of
    // direction and not the text itself.
    std::vector<std::string> columns(LanguageManager::languageNames.begin(), LanguageManager::languageNames.end());
    SetTable(columns, {{"hello", {{"English", "Hello"}, {"Arabic", "مرحبا"}}}});
    LanguageManager::UseLanguage("English");
  }

  // The row and its boxes; the badge sits in the cover's lower-right corner. Inactive until a
  // test shows it, as a template's row is before the list shows it.
  eng::GameObject* BuildRow() {
    row_ = eng::CreateUIObject("Row");
    // Switched off before the mirror is added, so the boxes keep their written values until the
    // test shows the row.
    row_->SetActive(false);
    eng::RectTransform* box = eng::RectOf(row_);
    box->SetSizeDelta({kRowWidth, kRowHeight});
    for (const Box& b : kBoxes) Place(eng::CreateUIObject(b.name, row_), b);
    Place(eng::CreateUIObject("Badge", row_->Find("Cover")),
          {"Badge", {1, 0}, {1, 0}, {1, 0}, {-8, 8}, {76, 76}, 0});
    // The left-aligned text has to change sides with the language; the centred price below has to
    // stay centred. Together they show that just the side is swapped.
    name_ = row_->Find("Name")->AddComponent<eng::Text>();
    name_->SetAlignment(eng::TextAnchor::MiddleLeft);
    eng::Text* price = eng::CreateUIObject("Price", row_->Find("Buttons"))->AddComponent<eng::Text>();
    price->SetAlignment(eng::TextAnchor::MiddleCenter);
    mirror_ = row_->AddComponent<ReadingMirror>();
    return row_;
  }
  // The values go in exactly as written, so the tests can later compare the boxes with the same
  // list.
  static void Place(eng::GameObject* object, const Box& b) {
    eng::RectTransform* box = eng::RectOf(object);
    box->SetAnchorMin(b.anchorMin);
    box->SetAnchorMax(b.anchorMax);
    box->SetPivot(b.pivot);
    box->SetAnchoredPosition(b.at);
    box->SetSizeDelta(b.size);
    box->SetLocalEulerZ(b.turn);
  }

  // Left and right edges of every box below the row, in the row's own units.
  std::vector<std::pair<float, float>> Edges() const {
    // The order of the paths matters: a test takes the first entry to be the cover.
    std::vector<std::pair<float, float>> edges;
    const eng::RectTransform* row = eng::RectOf(row_);
    for (const char* path : {"Cover", "Name", "Buttons", "Wave", "Cover/Badge", "Buttons/Price"}) {
      // Starts inside out, so the first corner sets both ends. Taking the smallest and largest x
      // gives true edges for the tilted wave as well, and for boxes flipped by a scale of -1,
      // whose corners change sides.
      std::pair<float, float> edge{1e9f, -1e9f};
      for (const eng::Vector3& corner : eng::RectOf(row_->Find(path))->GetWorldCorners()) {
        // Converting to the row's space leaves out where the row itself lies.
        const float x = row->InverseTransformPoint(corner).x;
        edge = {std::min(edge.first, x), std::max(edge.second, x)};
      }
      edges.push_back(edge);
    }
    return edges;
  }

  eng::GameObject* row_ = nullptr;
  ReadingMirror* mirror_ = nullptr;
  eng::Text* name_ = nullptr;
};

TEST_F(ReadingMirrorTest, InArabicEveryBoxBelowLiesMirroredAboutTheRowsCentreAndLeftTextsAlignRight) {
  BuildRow();
  row_->SetActive(true);
  const auto leftToRight = Edges();
  const eng::Vector2 rowSize = eng::RectOf(row_)->sizeDelta();

  LanguageManager::UseLanguage("Arabic");
  ASSERT_TRUE(mirror_->mirrored());
  const auto rightToLeft = Edges();
  ASSERT_EQ(rightToLeft.size(), leftToRight.size());
  // Read from the rectangle because the centre in the row's own units depends on its pivot.
  const float centre = eng::RectOf(row_)->rect().center().x;
  for (size_t i = 0; i < leftToRight.size(); ++i) {
    SCOPED_TRACE(i);
    // Mirroring swaps the edges: the new left is the old right reflected about the centre. With
    // the centre at 500, a box from 46 to 242 gets 1000 - 242 = 758 as its left edge.
    EXPECT_NEAR(rightToLeft[i].first, 2 * centre - leftToRight[i].second, 1e-3);
    EXPECT_NEAR(rightToLeft[i].second, 2 * centre - leftToRight[i].first, 1e-3);
  }
  EXPECT_GT(rightToLeft[0].first, centre) << "the cover moved to the right-hand side";
  EXPECT_EQ(name_->alignment(), eng::TextAnchor::MiddleRight);
  EXPECT_EQ(row_->Find("Buttons/Price")->GetComponent<eng::Text>()->alignment(), eng::TextAnchor::MiddleCenter);
  // A mirrored tilt leans the other way, so 12 degrees become -12.
  EXPECT_FLOAT_EQ(eng::RectOf(row_->Find("Wave"))->localEulerZ(), -12);
  EXPECT_EQ(eng::RectOf(row_)->sizeDelta(), rowSize) << "the row's own box stays";

  LanguageManager::UseLanguage("English");
  EXPECT_FALSE(mirror_->mirrored());
  // Compared exactly, without a tolerance: going back has to restore the written values, not
  // arrive near them by calculating a second time.
  EXPECT_EQ(Edges(), leftToRight);
  EXPECT_EQ(name_->alignment(), eng::TextAnchor::MiddleLeft);
  // Equal edges are not enough, since other anchors and pivots can describe the same rectangle.
  // The written values themselves have to return.
  for (const Box& b : kBoxes) {
    const eng::RectTransform* box = eng::RectOf(row_->Find(b.name));
    EXPECT_EQ(box->anchorMin(), b.anchorMin) << b.name;
    EXPECT_EQ(box->anchorMax(), b.anchorMax) << b.name;
    EXPECT_EQ(box->pivot(), b.pivot) << b.name;
    EXPECT_EQ(box->anchoredPosition(), b.at) << b.name;
  }
}

TEST_F(ReadingMirrorTest, ARowFollowsTheLanguageWhenShownAndCatchesUpOnAChangeWhileHidden) {
  struct Case {
    const char* name;
    const char* languageBeforeShown;  // the row is created in this language
    const char* languageWhileHidden;  // then shown, hidden, and the language changes
    bool mirroredWhenShownAgain;
  };
  const Case cases[] = {
      {"created in Arabic, hidden through English", "Arabic", "English", false},
      {"created in English, hidden through Arabic", "English", "Arabic", true},
      {"stays Arabic", "Arabic", "Arabic", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LanguageManager::UseLanguage(c.languageBeforeShown);
    BuildRow();
    // Read before the row is shown, so this is the written 144 even when the language is already
    // Arabic.
    const float coverX = eng::RectOf(row_->Find("Cover"))->anchoredPosition().x;
    row_->SetActive(true);
    const bool rightToLeft = std::string(c.languageBeforeShown) == "Arabic";
    EXPECT_EQ(mirror_->mirrored(), rightToLeft);
    // The cover's anchor moves from the left edge to the right one, so the same distance inwards
    // changes its sign to -144.
    EXPECT_FLOAT_EQ(eng::RectOf(row_->Find("Cover"))->anchoredPosition().x, rightToLeft ? -coverX : coverX);
    row_->SetActive(false);
    LanguageManager::UseLanguage(c.languageWhileHidden);
    EXPECT_EQ(mirror_->mirrored(), rightToLeft) << "a hidden row waits";
    row_->SetActive(true);
    // The row catches up during SetActive. In the case that stays Arabic it must not mirror a
    // second time, which would bring the cover back to 144.
    EXPECT_EQ(mirror_->mirrored(), c.mirroredWhenShownAgain);
    EXPECT_FLOAT_EQ(eng::RectOf(row_->Find("Cover"))->anchoredPosition().x,
                    c.mirroredWhenShownAgain ? -coverX : coverX);
    // The next case builds a new row, and this one must not go on reacting to the language
    // meanwhile.
    eng::DestroyImmediate(row_);
  }
}

// The buttons, turned around as one picture below the row's mirror, land where the row's own
// layout would put them, and so does the price inside them.
TEST_F(ReadingMirrorTest, AMirrorBelowAnotherThatTurnsItsPictureLandsWhereTheLayoutWould) {
  BuildRow();
  eng::GameObject* buttons = row_->Find("Buttons");
  eng::GameObject* price = row_->Find("Buttons/Price");
  // Anchored to one side, the price lies off centre, so an extra or a missing mirroring inside the
  // buttons would move its edges.
  eng::RectOf(price)->SetAnchorMin({0, 0.5f});
  eng::RectOf(price)->SetAnchorMax({0, 0.5f});
  eng::RectOf(price)->SetSizeDelta({100, 40});
  eng::RectOf(price)->SetAnchoredPosition({28, 0});
  row_->SetActive(true);
  const auto leftToRight = Edges();
  // Added after the left-to-right edges were measured and before the change to Arabic, so both
  // mirrors meet the change together.
  buttons->AddComponent<ReadingMirror>()->turnPicture = true;

  LanguageManager::UseLanguage("Arabic");
  const auto rightToLeft = Edges();
  const float centre = eng::RectOf(row_)->rect().center().x;
  for (size_t i = 0; i < leftToRight.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rightToLeft[i].first, 2 * centre - leftToRight[i].second, 1e-3);
    EXPECT_NEAR(rightToLeft[i].second, 2 * centre - leftToRight[i].first, 1e-3);
  }
  EXPECT_FLOAT_EQ(eng::RectOf(buttons)->localScale().x, -1) << "turned, so its pictures point the other way";
  // The scale of -1 on the buttons already carries the price to the other side. Changing its
  // position as well would mirror it twice and put it back on the wrong side.
  EXPECT_FLOAT_EQ(eng::RectOf(price)->anchoredPosition().x, 28) << "inside, nothing is laid out again";
  EXPECT_FLOAT_EQ(eng::RectOf(row_->Find("Cover"))->localScale().x, 1) << "only the asked picture turns";

  LanguageManager::UseLanguage("English");
  EXPECT_EQ(Edges(), leftToRight);
  EXPECT_FLOAT_EQ(eng::RectOf(buttons)->localScale().x, 1);
}

TEST_F(ReadingMirrorTest, AnXPlacedByCodeLandsOnTheReadingSideWhetherPlacedBeforeOrAfterTheLanguageChange) {
  BuildRow();
  row_->SetActive(true);
  eng::GameObject* badge = row_->Find("Cover/Badge");
  const float badgeX = 54.4f;

  ReadingMirror::PlaceX(badge, badgeX);  // left to right: as written
  EXPECT_FLOAT_EQ(eng::RectOf(badge)->anchoredPosition().x, badgeX);
  LanguageManager::UseLanguage("Arabic");
  EXPECT_FLOAT_EQ(eng::RectOf(badge)->anchoredPosition().x, -badgeX) << "placed before the change";
  // The caller gives the left-to-right value in Arabic too, and the mirror turns -150 into 150.
  ReadingMirror::PlaceX(badge, -150);
  EXPECT_FLOAT_EQ(eng::RectOf(badge)->anchoredPosition().x, 150) << "placed after the change";
  LanguageManager::UseLanguage("English");
  // The value placed last has replaced both the earlier 54.4 and the template's -8 as the one to
  // return to.
  EXPECT_FLOAT_EQ(eng::RectOf(badge)->anchoredPosition().x, -150);

  // With no mirror above it the object has no reading side to follow, so the x is used as given,
  // even in Arabic.
  eng::GameObject* loose = eng::CreateUIObject("Loose");  // under no mirror
  LanguageManager::UseLanguage("Arabic");
  ReadingMirror::PlaceX(loose, badgeX);
  EXPECT_FLOAT_EQ(eng::RectOf(loose)->anchoredPosition().x, badgeX);
}

}  // namespace
}  // namespace uiloc_test

/*
 * Builds a scroll list of language rows under a fresh canvas for each test, then adds, finds,
 * removes, sizes and scrolls its rows. The fixture registers the UI components before it makes the
 * canvas. It drops the shared row templates before and after each test, so none carries over.
 * Checks compare the list's own count and order with the children of its row parent, which must
 * stay in step.
 */
#include "ui/widgets/UIScrollView.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/LocalisationFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/localisation/UILanguageItem.h"

namespace uiloc_test {
namespace {

using LanguageList = UIScrollView<UILanguageItem>;

class UIScrollViewTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    RegisterUiFrameworkComponents();
    UIItem::DestroyAllPrefabInstance();
    canvas = eng::CreateUIObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  void TearDown() override {
    UIItem::DestroyAllPrefabInstance();
    LocalisationTest::TearDown();
  }
  eng::GameObject* canvas = nullptr;
};

TEST_F(UIScrollViewTest, TakesTheTemplatesColumnAndFitsItsRows) {
  // Asks for horizontal on purpose: a vertical result can then only have come from the template.
  auto list = LanguageList::Make(canvas, eUIScrollViewStyle::horizontal);
  ASSERT_NE(list->SelfObject(), nullptr);
  EXPECT_EQ(list->style(), eUIScrollViewStyle::vertical) << "the template's own layout wins";
  EXPECT_TRUE(list->scrollRect->vertical());
  EXPECT_FALSE(list->scrollRect->horizontal());
  EXPECT_EQ(list->fitter->verticalFit(), eng::FitMode::PreferredSize);
  EXPECT_EQ(list->fitter->horizontalFit(), eng::FitMode::PreferredSize);
  EXPECT_EQ(list->itemParent->anchoredPosition(), (eng::Vector2{0, 0}));
}

TEST_F(UIScrollViewTest, AddsTakesOverWaitingRowsAndRemoves) {
  auto list = LanguageList::Make(canvas);
  eng::GameObject* rows = list->itemParent->gameObject();
  // A row left under the row parent is taken over before a new row is made.
  eng::GameObject* left = eng::CreateUIObject("UILanguageItem(Clone)", rows);
  auto taken = list->AddItem();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->SelfObject(), left);
  EXPECT_EQ(taken->mLanguageName, nullptr) << "the left row has no label of its own";
  // The taken row holds index 0, so the new rows become row1 to row4 and each name matches its
  // index. The list is not keyed, so a row renamed after it was added is still found by its new
  // name.
  for (auto& row : list->AddItems(4)) row->SelfObject()->SetName("row" + std::to_string(list->IndexOf(row)));
  EXPECT_EQ(list->ItemCount(), 5);
  EXPECT_EQ(rows->childCount(), 5u);
  EXPECT_NE(list->Items()[1]->mLanguageName, nullptr) << "made from the row template";

  auto row2 = list->GetItem("row2");
  ASSERT_NE(row2, nullptr);
  EXPECT_EQ(list->IndexOf(row2), 2);
  EXPECT_TRUE(list->Remove("ROW2")) << "names compare ignoring case";
  EXPECT_EQ(list->GetItem("row2"), nullptr);
  // The caller still holds row2, but it has left the list, so a second removal reports false.
  EXPECT_FALSE(list->Remove(row2));
  // Four rows remain here: taken, row1, row3 and row4. Dropping index 2 onwards leaves two.
  list->RemoveRange(1, 1, 0);  // from index 2 to the end
  EXPECT_EQ(list->ItemCount(), 2);
  list->RemoveRange(0, 1, 10);  // clamped
  EXPECT_EQ(list->ItemCount(), 1);
  EXPECT_EQ(list->Items()[0], taken);

  // The spacer is a child the list never added, so it shows that Clear empties the row parent
  // itself. The children go with the next frame step, hence the Step before counting them.
  eng::CreateUIObject("Spacer", rows);
  list->Clear();
  EXPECT_EQ(list->ItemCount(), 0);
  Step();
  EXPECT_EQ(rows->childCount(), 0u) << "every child gone, rows or not";
}

TEST_F(UIScrollViewTest, AKeyedListFindsRowsByTheirNameWhenAdded) {
  int made = 0;
  auto list = LanguageList::Make(
      canvas, eUIScrollViewStyle::vertical, /*keyed=*/true, [&made](eng::GameObject* parent) {
        // The factory names each row before the list receives it, so the key is already right when
        // the row is added.
        return UIItem::Create<UILanguageItem>(parent, "lang" + std::to_string(made++));
      });
  auto a = list->AddItem();
  auto b = list->AddItem();
  EXPECT_EQ(list->GetItem("lang1"), b);
  EXPECT_EQ(list->GetItem("lang0"), a);
  // Removal by index has to drop the key too, or lang0 would still be found.
  list->RemoveAt(0);
  EXPECT_EQ(list->GetItem("lang0"), nullptr);
  EXPECT_EQ(list->ItemCount(), 1);
}

TEST_F(UIScrollViewTest, SizesSpacesAndRolls) {
  auto list = LanguageList::Make(canvas);
  auto a = list->AddItem();
  auto b = list->AddItem();
  list->SetElementSize({900, 120});
  EXPECT_EQ(a->Size(), (eng::Vector2{900, 120}));
  EXPECT_EQ(b->rectTransform()->sizeDelta(), (eng::Vector2{900, 120}));
  EXPECT_EQ(b->layoutElement()->preferredHeight(), 120);
  // A vertical layout uses only the y part, 30; the 5 has no effect here.
  list->SetElementSpacing({5, 30});
  EXPECT_EQ(dynamic_cast<eng::VerticalLayoutGroup*>(list->layout.Get())->spacing(), 30);
  list->BeginUpdate();
  EXPECT_FALSE(list->fitter->enabled());
  list->EndUpdate();
  EXPECT_TRUE(list->fitter->enabled());

  bool rolled = false;
  // Starts at the opposite end so the roll has to move, then waits 0.5 s, well past its 0.2 s.
  list->scrollRect->SetVerticalNormalizedPosition(1);
  list->Roll(0, 0.2f, [&] { rolled = true; });
  StepSeconds(0.5);
  EXPECT_TRUE(rolled);
  EXPECT_NEAR(list->scrollRect->verticalNormalizedPosition(), 0, 1e-4);
}

}  // namespace
}  // namespace uiloc_test

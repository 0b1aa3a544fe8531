// The coin / star / crown bar following the saved records, and its hidden debug button.
#include "ui/window/UIResourceBar.h"

#include <gmock/gmock.h>

#include "core/RecordDataMgr.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

class UIResourceBarTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    root = MakeRoot();
    ASSERT_TRUE(root);
    // Set before any bar exists, as a new bar reads its balances when it opens. Three different
    // numbers make a mixed-up label show.
    records().SetGame_Coin(120);
    records().SetGame_Star(7);
    records().SetGame_Crown(3);
  }
  static RecordDataMgr& records() { return *RecordDataMgr::Instance(); }
  static std::string TextOf(const eng::Ref<eng::Text>& label) { return label ? label->text() : "<none>"; }
  eng::GameObject* Parent() const { return root->SafeLayer(ECanvasLayer::Common); }

  UIRoot* root = nullptr;
};

TEST_F(UIResourceBarTest, ANewBarShowsTheSavedBalancesAndFollowsTheirChanges) {
  const auto bar = UIResourceBar::Create(Parent());
  ASSERT_TRUE(bar->SelfObject());
  EXPECT_EQ(bar->SelfObject()->name(), "UIResourceBar");
  EXPECT_EQ(bar->SelfObject()->parent(), Parent());
  EXPECT_EQ(TextOf(bar->coinText), "120");
  EXPECT_EQ(TextOf(bar->starText), "7");
  EXPECT_EQ(TextOf(bar->crownText), "3");
  ASSERT_TRUE(bar->coinTextImage);
  EXPECT_EQ(bar->coinTextImage->gameObject()->parent()->name(), "Res1");

  // No frame step is needed: the labels change while the records are being set.
  records().SetGame_Coin(1234);
  records().SetGame_Star(8);
  records().SetGame_Crown(4);
  EXPECT_EQ(TextOf(bar->coinText), "1234");
  EXPECT_EQ(TextOf(bar->starText), "8");
  EXPECT_EQ(TextOf(bar->crownText), "4");
}

TEST_F(UIResourceBarTest, TheCrownGroupShowsOnlyForTheEndlessGroup) {
  struct Case {
    const char* channel;
    bool crownsShown;
  };
  // An empty channel counts as the endless group. The channel is set before each bar is made, so
  // each case gets a new bar.
  const Case cases[] = {{"star5", false}, {"endless", true}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    records().SetChannel(c.channel);
    const auto bar = UIResourceBar::Create(Parent());
    EXPECT_EQ(bar->crownRoot->activeSelf(), c.crownsShown);
    bar->Close();
  }
}

TEST_F(UIResourceBarTest, TheDebugPanelOpensOnTheTapAfterTheConfiguredCount) {
  // With a count of 2, taps one and two only count up, and the third opens the panel and sets the
  // counter back to 0.
  for (const int configured : {UIResourceBar::kDefaultDebugTapCount, 2}) {
    SCOPED_TRACE(configured);
    UIResourceBar::debugTapCount = configured;
    const auto bar = UIResourceBar::Create(Parent());
    int opened = 0;
    // The callback captures a counter that lives for one round only. It is static, like the tap
    // count, so both are reset after the loop to keep them out of later tests.
    UIResourceBar::openDebugPanel = [&] { ++opened; };
    eng::Button* button = bar->debugBtn.Get();
    ASSERT_TRUE(button);
    for (int tap = 1; tap <= configured; ++tap) button->onClick.Invoke();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(bar->clickCount, configured);
    button->onClick.Invoke();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(bar->clickCount, 0);
    bar->Close();
  }
  UIResourceBar::openDebugPanel = nullptr;
  UIResourceBar::debugTapCount = UIResourceBar::kDefaultDebugTapCount;
}

TEST_F(UIResourceBarTest, ShowingTheBarAgainAddsNoSecondSetOfHandlers) {
  const auto bar = UIResourceBar::Create(Parent());
  // Taken after the bar was made, so it already includes the bar's own handler. Hiding and showing
  // must leave it unchanged.
  const size_t before = records().OnCoinUpdate.listenerCount();
  for (int i = 0; i < 3; ++i) {
    bar->Hide();
    bar->Show();
  }
  EXPECT_EQ(records().OnCoinUpdate.listenerCount(), before);
  EXPECT_EQ(records().OnStarUpdate.listenerCount(), before);
  EXPECT_EQ(records().OnCrownUpdate.listenerCount(), before);
  bar->debugBtn->onClick.Invoke();
  EXPECT_EQ(bar->clickCount, 1) << "one tap counts once";

  records().SetGame_Coin(55);
  bar->Hide();
  records().SetGame_Coin(56);  // hidden bars keep following the records
  bar->Show();
  EXPECT_EQ(TextOf(bar->coinText), "56");
}

TEST_F(UIResourceBarTest, AClosedBarHearsNothing) {
  // Taken before the bar exists, so closing must bring the count back to it. The coin count stands
  // for all three events, which holds only while they have equally many listeners.
  const size_t before = records().OnCoinUpdate.listenerCount();
  const auto bar = UIResourceBar::Create(Parent());
  // A separate reference to the label, so it can still be read after the bar has closed. It turns
  // empty once the next step destroys the object.
  const eng::Ref<eng::Text> coin = bar->coinText;
  bar->Close();
  EXPECT_EQ(records().OnCoinUpdate.listenerCount(), before);
  EXPECT_EQ(records().OnStarUpdate.listenerCount(), before);
  EXPECT_EQ(records().OnCrownUpdate.listenerCount(), before);
  records().SetGame_Coin(999);
  EXPECT_EQ(TextOf(coin), "120") << "the label keeps its text until the object goes";
  Step();
  EXPECT_FALSE(coin);
  // With the label destroyed, a handler left behind would now act on a dead object.
  records().SetGame_Coin(1000);
}

TEST_F(UIResourceBarTest, ABarThatIsDroppedWithoutClosingLeavesNoHandlers) {
  const size_t before = records().OnCoinUpdate.listenerCount();
  eng::Ref<eng::GameObject> object;
  {
    // The bar goes at the end of this block without Close, so its destruction alone has to remove
    // its handlers. Its object stays in the scene.
    const auto bar = UIResourceBar::Create(Parent());
    object = bar->SelfObject();
  }
  EXPECT_EQ(records().OnCoinUpdate.listenerCount(), before);
  // The button outlives the bar, so its click handler must have been removed as well as those on
  // the records.
  object->GetComponentInChildren<eng::Button>()->onClick.Invoke();  // must not reach the gone bar
}

TEST_F(UIResourceBarTest, ABarWrappedAroundAnExistingObjectFindsItsLabelsWhenOpened) {
  const auto made = UIResourceBar::Create(Parent());
  const auto wrapped = UIResourceBar::Wrap(made->SelfObject(), Parent());
  EXPECT_EQ(wrapped->SelfObject(), made->SelfObject());
  EXPECT_FALSE(wrapped->coinText) << "wrapping runs no hook";
  // Opened by hand, because the labels are looked up in this hook. Both bars share one object and
  // so end up with the same label.
  wrapped->OnOpen();
  EXPECT_EQ(wrapped->coinText, made->coinText);
}

}  // namespace
}  // namespace quor::test

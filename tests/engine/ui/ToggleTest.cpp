/*
 * Checks how toggles in a group switch each other, in which order they report it, and when they
 * stay silent. The fixture starts with T0 on and writes each report to a journal together with the
 * state of the three tabs at that moment, so one string shows both the order of events and what a
 * listener would see. Tabs are changed either by code or by Click, and the two differ for a tab
 * that is already on.
 */
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/ToggleGroup.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three tabs side by side in one group, as the home screen's bottom bar; each reports
// "<tab>:on" or "<tab>:off" along with which tabs were on when it reported.
class ToggleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas();
    group = CreateUIObject("Tabs", canvas->gameObject())->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Image* image =
          ImageBox("T" + std::to_string(i), group->gameObject(), {-300.0f + 300.0f * i, 0}, {200, 100});
      Image* mark = ImageBox("Mark", image->gameObject(), {0, 0}, {50, 50});
      // The mark lies over the centre of the tab, where Click presses; this leaves the tab's own
      // image as the target.
      mark->SetRaycastTarget(false);
      Toggle* t = image->gameObject()->AddComponent<Toggle>();
      // The states are set before the tabs join the group, so it never sees two of them on.
      t->SetIsOnWithoutNotify(i == 0);
      t->SetGraphic(mark);
      t->SetGroup(group);
      t->onValueChanged.AddListener([this, i](bool on) {
        journal.push_back("T" + std::to_string(i) + (on ? ":on" : ":off") + " " + States());
      });
      tabs.push_back(t);
    }
    // Drops whatever was reported while the tabs were being set up.
    journal.clear();
  }

  // A digit per tab from left to right: "010" means that T1 alone is on.
  std::string States() const {
    std::string s;
    for (const Toggle* t : tabs) s += t->isOn() ? '1' : '0';
    return s;
  }
  // The tab centres are at x = 240, 540 and 840 on the default screen. Press and release take a
  // frame each, and the release happens where the finger went down.
  void Click(int tab) {
    const Vector2 at(540.0f - 300.0f + 300.0f * static_cast<float>(tab), 960);
    Frame({InputEvent::Down(0, at)});
    Frame({InputEvent::Up(0)});
  }

  Canvas* canvas = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> tabs;
  Journal journal;
};

TEST_F(ToggleTest, TurningOneOnReportsThePreviousOffFirst) {
  // Both reports already read 010: the two states change before the first listener runs, so no
  // listener sees two tabs on or none.
  tabs[1]->SetIsOn(true);
  EXPECT_THAT(journal, ElementsAre("T0:off 010", "T1:on 010"))
      << "by the time the new tab reports on, the old one is already off";
  Click(2);
  EXPECT_THAT(journal, ElementsAre("T0:off 010", "T1:on 010", "T1:off 001", "T2:on 001"));
  EXPECT_EQ(group->GetFirstActiveToggle(), tabs[2]);
}

TEST_F(ToggleTest, ClickingTheTabThatIsOnReportsItAgain) {
  Click(0);
  EXPECT_THAT(journal, ElementsAre("T0:on 100")) << "the group keeps one on and says so";
  EXPECT_TRUE(tabs[0]->isOn());
  tabs[0]->SetIsOn(true);
  EXPECT_THAT(journal, ElementsAre("T0:on 100")) << "setting the state it has reports nothing";
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffCanHaveNoneOn) {
  group->SetAllowSwitchOff(true);
  Click(0);
  EXPECT_THAT(journal, ElementsAre("T0:off 000"));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, WithoutNotifyChangesTheGroupSilently) {
  // Silence covers the listeners alone; the group still turns T0 off.
  tabs[2]->SetIsOnWithoutNotify(true);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(States(), "001");
  EXPECT_FALSE(tabs[0]->graphic()->enabled()) << "the check mark follows the state";
  EXPECT_TRUE(tabs[2]->graphic()->enabled());
}

TEST_F(ToggleTest, DisabledOrNonInteractableTogglesIgnoreClicks) {
  tabs[1]->SetInteractable(false);
  Click(1);
  EXPECT_THAT(journal, IsEmpty());
  tabs[1]->SetInteractable(true);
  tabs[1]->gameObject()->SetActive(false);
  EXPECT_THAT(group->toggles(), ElementsAre(tabs[0], tabs[2])) << "an inactive toggle leaves the group";
  tabs[1]->gameObject()->SetActive(true);
  // Just the count is checked, so the place a returning toggle takes in the list is left open.
  EXPECT_EQ(group->toggles().size(), 3u);
}

TEST_F(UiTest, AGroupThatMustHaveOneOnTurnsOnItsFirstToggle) {
  GameObject* root = CreateUIObject("Root");
  // Built while inactive, so that the group and its toggles wake together, with both toggles off
  // and already assigned.
  root->SetActive(false);
  ToggleGroup* group = root->AddComponent<ToggleGroup>();
  Toggle* a = CreateUIObject("A", root)->AddComponent<Toggle>();
  Toggle* b = CreateUIObject("B", root)->AddComponent<Toggle>();
  a->SetIsOnWithoutNotify(false);
  b->SetIsOnWithoutNotify(false);
  a->SetGroup(group);
  b->SetGroup(group);
  int reports = 0;
  a->onValueChanged.AddListener([&](bool on) { reports += on ? 1 : 0; });
  root->SetActive(true);
  EXPECT_FALSE(a->isOn()) << "the toggles join after the group is enabled";
  Frame();  // the group's Start
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace eng::test

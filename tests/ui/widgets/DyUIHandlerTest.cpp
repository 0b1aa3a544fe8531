/*
 * Checks a panel that slides in from one canvas width to the right, either on being enabled or on
 * ShowMoveList. The distance comes from the UI root, so tests that expect a slide call MakeRoot
 * before the panel is activated. Panels are built inactive, which lets each test choose the moment
 * the slide starts.
 */
#include "ui/widgets/DyUIHandler.h"

#include <gtest/gtest.h>

#include "tests/ui/ScrollWidgetsFixture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Template.h"
#include "engine/tween/Tweens.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIRoot.h"

namespace uiloc_test {
namespace {

class DyUIHandlerTest : public ScrollWidgetsTest {
 protected:
  void SetUp() override {
    ScrollWidgetsTest::SetUp();
    RegisterUiFrameworkComponents();
    // Steps of 0.05 s, so that the short waits below fall inside the slide.
    SetDelta(0.05f);
  }
  // The shipped UI root: its main canvas is 1080 units wide on the 1080 x 1920 screen.
  void MakeRoot() {
    ASSERT_NE(eng::Instantiate(eng::Resources::LoadTemplate("UIPrefabs/UIRoot")), nullptr);
    ASSERT_NE(UIRoot::Instance(), nullptr);
    ASSERT_EQ(UIRoot::Instance()->GetMainCanvasV2X(), 1080);
  }
  DyUIHandler* Panel(bool autoMove = true) {
    eng::RectTransform* box = Box("Scroll View", canvas, {1080, 1500});
    box->gameObject()->SetActive(false);
    // The slide may change x only; y has to be 40 throughout.
    box->SetAnchoredPosition({0, 40});
    auto* panel = box->gameObject()->AddComponent<DyUIHandler>();
    panel->autoMove = autoMove;
    return panel;
  }
  static eng::Vector2 At(const DyUIHandler* panel) { return panel->rect->anchoredPosition(); }
};

TEST_F(DyUIHandlerTest, SlidesInFromTheRightWhenEnabled) {
  MakeRoot();
  DyUIHandler* panel = Panel();
  panel->gameObject()->SetActive(true);
  // Checked before any step: enabling puts the panel at the start of the slide at once.
  EXPECT_EQ(At(panel), (eng::Vector2{1080, 40}));
  StepSeconds(0.15);
  EXPECT_GT(At(panel).x, 0);
  EXPECT_LT(At(panel).x, 1080);
  // 0.35 s in all, by which time the slide has ended exactly at x = 0.
  StepSeconds(0.2);
  EXPECT_EQ(At(panel), (eng::Vector2{0, 40}));
}

TEST_F(DyUIHandlerTest, DisablingStopsTheSlideWhereItIs) {
  MakeRoot();
  DyUIHandler* panel = Panel();
  panel->gameObject()->SetActive(true);
  StepSeconds(0.1);
  panel->gameObject()->SetActive(false);
  // Read after disabling, so it is the place where the slide was cut off; a tween still running
  // would move the panel on.
  const eng::Vector2 stopped = At(panel);
  StepSeconds(0.5);
  EXPECT_EQ(At(panel), stopped);
  EXPECT_GT(stopped.x, 0);
}

TEST_F(DyUIHandlerTest, AQuickSecondSlideReplacesTheFirst) {
  MakeRoot();
  DyUIHandler* panel = Panel(false);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(At(panel).x, 0) << "without autoMove it waits for the home window";
  panel->ShowMoveList();
  StepSeconds(0.1);
  panel->ShowMoveList();
  // The second call starts again from the right edge and does not go on from where the first slide
  // had got to.
  EXPECT_EQ(At(panel).x, 1080);
  StepSeconds(0.1);
  EXPECT_TRUE(panel->tween.IsPlaying());
  // Kill returns how many tweens it ended on the target, so a first slide left running would make
  // this 2.
  EXPECT_EQ(eng::Tweens::Kill(panel->rect.Get()), 1) << "one slide writes x, not two";
}

// MakeRoot is left out on purpose: with no width to slide from, the panel logs a warning and keeps
// its position.
TEST_F(DyUIHandlerTest, WithoutAUiRootItStartsInPlace) {
  DyUIHandler* panel = Panel();
  eng::LogCapture log;
  panel->gameObject()->SetActive(true);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Warning, "no UI root"));
  StepSeconds(0.5);
  EXPECT_EQ(At(panel), (eng::Vector2{0, 40}));
}

}  // namespace
}  // namespace uiloc_test

/*
 * Steps a marquee frame by frame and checks the x position of its label. A label wider than its
 * frame moves to and fro between two limits, and one that fits stays put. The helper wires the
 * component while its frame is inactive, so it wakes with its fields set.
 */
#include "ui/widgets/ComMarquee.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ScrollWidgetsFixture.h"
#include "engine/ui/Text.h"

namespace uiloc_test {
namespace {

class ComMarqueeTest : public ScrollWidgetsTest {
 protected:
  ComMarquee* Marquee(float labelWidth) {
    eng::RectTransform* frame = Box("Frame", canvas, {200, 50});
    frame->gameObject()->SetActive(false);
    label = Box("Label", frame->gameObject(), {labelWidth, 50})->gameObject()->AddComponent<eng::Text>();
    // A y other than zero, so that a marquee writing both coordinates would show up.
    label->rectTransform()->SetAnchoredPosition({0, 7});
    auto* marquee = frame->gameObject()->AddComponent<ComMarquee>();
    marquee->graphic = label;
    marquee->padding = 10;
    marquee->speed = 2;
    frame->gameObject()->SetActive(true);
    return marquee;
  }
  float X() const { return label->rectTransform()->anchoredPosition().x; }

  eng::Text* label = nullptr;
};

TEST_F(ComMarqueeTest, AnOverlongLabelBouncesBetweenItsLimitsEveryFrame) {
  ComMarquee* marquee = Marquee(300);
  std::vector<float> xs;
  for (int frame = 0; frame < 100; ++frame) {
    Step();
    xs.push_back(X());
  }
  EXPECT_TRUE(marquee->needMove);
  // The overhang: label width 300 less frame width 200.
  EXPECT_FLOAT_EQ(marquee->maxDelta, 100);
  EXPECT_FLOAT_EQ(xs[0], -2);
  // With the pivot at 0.5 the limit is 10 + 100 x 0.5 = 60, reached after 30 steps of 2.
  EXPECT_FLOAT_EQ(xs[29], -60) << "the left limit, padding + maxDelta x (1 - pivot), at frame 30";
  EXPECT_FLOAT_EQ(xs[30], -58);
  // From -60 to 60 is 120 units, or 60 more steps, which makes it frame 90.
  EXPECT_FLOAT_EQ(xs[89], 60) << "the right limit, padding + maxDelta x pivot";
  EXPECT_FLOAT_EQ(xs[90], 58);
  EXPECT_EQ(label->rectTransform()->anchoredPosition().y, 7) << "only x moves";
}

TEST_F(ComMarqueeTest, ALabelThatFitsStaysWhereItStarted) {
  ComMarquee* marquee = Marquee(150);
  Step(20);
  EXPECT_FALSE(marquee->needMove);
  EXPECT_EQ(X(), 0);
}

TEST_F(ComMarqueeTest, ALabelThatShrinksToFitGoesBackToItsStart) {
  ComMarquee* marquee = Marquee(300);
  Step(10);
  ASSERT_NE(X(), 0);
  label->rectTransform()->SetSizeDelta({150, 50});
  label->Rebuild();  // the label's geometry is rebuilt, as drawing does
  // No Step runs in between: the rebuild itself makes the marquee measure again and put the label
  // back.
  EXPECT_FALSE(marquee->needMove);
  EXPECT_EQ(X(), 0);
}

}  // namespace
}  // namespace uiloc_test

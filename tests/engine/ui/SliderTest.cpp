/*
 * Checks a slider from both sides: values set by code and values picked by a finger on the track.
 * SetUp wires the slider to a fill and a handle and records what onValueChanged reports in values,
 * so the tests can compare the stored value with the number and order of reports. Finger positions
 * are in screen pixels and map to the value through the track's 400 pixel width.
 */
#include "engine/ui/Slider.h"

#include <gmock/gmock.h>

#include "UiFixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// A horizontal slider 400 units wide in the middle of the screen: its track runs from x = 340 to
// x = 740 in pixels, and its fill and handle live in that track.
class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Canvas* canvas = MakeCanvas();
    Image* back = ImageBox("Slider", canvas->gameObject(), {0, 0}, {400, 40});
    slider = back->gameObject()->AddComponent<Slider>();
    RectTransform* track = RectOf(CreateUIObject("Track", back->gameObject()));
    track->SetAnchorMin({0, 0});
    track->SetAnchorMax({1, 1});
    fill = RectOf(CreateUIObject("Fill", track->gameObject()));
    handle = Box("Handle", track->gameObject(), {0, 0}, {20, 20});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // Added last, so that wiring up the rects cannot put anything into the list.
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }

  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, ValuesAreClampedAndReportedOncePerChange) {
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);
  // Clamped to 1, and the -1 below to 0. The repeated 0.25 above adds no report, which leaves
  // three.
  slider->SetValue(3);
  slider->SetValue(-1);
  EXPECT_THAT(values, ElementsAre(0.25f, 1, 0));
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(values.size(), 3u);
  EXPECT_EQ(fill->anchorMax(), Vector2(0.5f, 1)) << "the fill reaches the value";
  EXPECT_EQ(handle->anchorMin(), Vector2(0.5f, 0));
}

TEST_F(SliderTest, WholeNumbersRoundTheValue) {
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // 3.6 rounds to 4, and the normalized value follows the rounded one: 4 / 10.
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAtTheFinger) {
  // (440 - 340) / 400 = 0.25, and five pixels further 105 / 400 = 0.2625.
  Frame({InputEvent::Down(0, {440, 960})});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f) << "a press jumps to the finger";
  Frame({InputEvent::Move(0, {445, 960})});
  EXPECT_NEAR(slider->value(), 0.2625f, 1e-4f) << "drags follow from the first pixel";
  // This point is also below the 40 unit high slider, yet the drag keeps following it.
  Frame({InputEvent::Move(0, {900, 900})});
  EXPECT_FLOAT_EQ(slider->value(), 1) << "past the end stays at the end";
  Frame({InputEvent::Up(0)});
  EXPECT_EQ(values.size(), 3u);

  slider->SetDirection(SliderDirection::RightToLeft);
  // The same spot counted from the right end: 1 - 0.25.
  Frame({InputEvent::Down(0, {440, 960})});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Frame({InputEvent::Up(0)});
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresTheFinger) {
  slider->SetInteractable(false);
  Frame({InputEvent::Down(0, {440, 960})});
  Frame({InputEvent::Move(0, {600, 960})});
  Frame({InputEvent::Up(0)});
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace eng::test

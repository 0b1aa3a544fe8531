/*
 * Checks that two listener components pass engine events on to callbacks that can be set one by
 * one. Taps and drags go the whole way, from simulated touches through the event system and
 * raycaster to the target. Events the engine does not send are raised by calling the handler
 * directly.
 */
#include "ui/widgets/EventTriggerListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ScrollWidgetsFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/widgets/UIEventTriggerListener.h"

namespace uiloc_test {
namespace {

class EventTriggerListenerTest : public ScrollWidgetsTest {
 protected:
  // A touch needs all three parts to arrive: the raycaster on the canvas, an event system to send
  // the events, and an image on the box as something to hit.
  eng::GameObject* Target() {
    canvas->AddComponent<eng::GraphicRaycaster>();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    eng::RectTransform* box = Box("Target", canvas, {400, 400});
    box->gameObject()->AddComponent<eng::Image>();
    return box->gameObject();
  }
};

TEST_F(EventTriggerListenerTest, ATapReachesTheCallbacksInOrder) {
  eng::GameObject* target = Target();
  std::vector<std::string> seen;
  EventTriggerListener* listener = EventTriggerListener::Get(target);
  EXPECT_EQ(EventTriggerListener::Get(target), listener) << "one listener per object";
  listener->onDown = [&](eng::GameObject* o) { seen.push_back("down " + o->name()); };
  listener->onPress = [&](bool pressed) { seen.push_back(pressed ? "pressed" : "released"); };
  listener->onUp = [&](eng::GameObject*) { seen.push_back("up"); };
  listener->onClick = [&](eng::GameObject*) { seen.push_back("click"); };
  // The middle of the 1080 x 1920 screen, where the target lies.
  TapAt(540, 960);
  Step(3);
  // One touch feeds two callbacks at each end: onDown before onPress(true), then onUp before
  // onPress(false), with the click last.
  EXPECT_EQ(seen, (std::vector<std::string>{"down Target", "pressed", "up", "released", "click"}));
}

TEST_F(EventTriggerListenerTest, EnablingAndTheEventsTheEngineDoesNotSendStillReachTheirCallbacks) {
  eng::GameObject* target = Target();
  EventTriggerListener* listener = EventTriggerListener::Get(target);
  int enabled = 0, submitted = 0;
  // Counts only a call that passes the target itself. It is set after Get, so the enabling that
  // came with adding the component is not counted.
  listener->onEnable = [&](eng::GameObject* o) { enabled += o == target; };
  listener->onSubmit = [&](eng::GameObject*) { ++submitted; };
  // A component is enabled again only after its object has been inactive, hence off and then on
  // for exactly one call.
  target->SetActive(false);
  target->SetActive(true);
  listener->OnSubmit();
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(submitted, 1);
  listener->OnCancel();  // no callback set: nothing happens
}

TEST_F(EventTriggerListenerTest, TheDragListenerForwardsDragsWithTheirData) {
  eng::GameObject* target = Target();
  UIEventTriggerListener* listener = UIEventTriggerListener::Get(target);
  std::vector<eng::Vector2> drags;
  int begins = 0, ends = 0;
  listener->onBeginDrag = [&](eng::PointerEventData&) { ++begins; };
  listener->onDrag = [&](eng::PointerEventData& e) { drags.push_back(e.delta); };
  listener->onEndDrag = [&](eng::PointerEventData&) { ++ends; };
  // Two moves of 100 pixels up, so the deltas must add up to 200.
  Play(eng::InputTimeline()
           .Down(0, 0, {540, 960})
           .Move(0.05, 0, {540, 1060})
           .Move(0.1, 0, {540, 1160})
           .Up(0.15, 0));
  StepSeconds(0.5);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  ASSERT_FALSE(drags.empty());
  // The sum is compared, not the single deltas, so the test does not depend on how the moves are
  // divided among drag events.
  float total = 0;
  for (const eng::Vector2& d : drags) total += d.y;
  EXPECT_NEAR(total, 200, 1e-3) << "every move arrives, in pixels";
}

}  // namespace
}  // namespace uiloc_test

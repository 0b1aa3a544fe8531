/*
 * Checks how queued input events turn into the per-frame state that game code polls. Events are
 * pushed at any time and take effect in a later BeginFrame, after which the touch, mouse and key
 * queries answer for that frame. A press and a release of the same finger or key never share a
 * frame, so the later one waits in the queue. Finger 0 also acts as the mouse. Input is static, so
 * the fixture resets it around each test.
 */
#include "engine/kernel/Input.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>

#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // What a backend does between two frames: report what happened, then begin the frame.
  static void Frame(std::initializer_list<InputEvent> events = {}) {
    // Pushing comes before BeginFrame, since events pushed after it would not be seen until the
    // following frame.
    for (const InputEvent& e : events) Input::PushEvent(e);
    Input::BeginFrame();
  }

  // "Down/held/up" of button 0 and the phase of finger 0, one letter each, for compact tables.
  static std::string MouseState() {
    // Each letter has a fixed place: a fresh press reads "DH-", a button held since earlier "-H-"
    // and a release "--U".
    std::string s;
    s += Input::GetMouseButtonDown(0) ? 'D' : '-';
    s += Input::GetMouseButton(0) ? 'H' : '-';
    s += Input::GetMouseButtonUp(0) ? 'U' : '-';
    return s;
  }
};

TEST_F(InputTest, PressAndReleaseEachLastExactlyOneFrame) {
  Frame({InputEvent::Down(0, {100, 200})});
  EXPECT_EQ(MouseState(), "DH-");
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Frame();
  EXPECT_EQ(MouseState(), "-H-");
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Frame({InputEvent::Up(0)});
  EXPECT_EQ(MouseState(), "--U");
  ASSERT_EQ(Input::touchCount(), 1) << "an ended touch is still listed in the frame it ends";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200)) << "a release without a position stays put";

  // The ended touch leaves the list one frame after its Ended phase, so code that polls once a
  // frame can see the end.
  Frame();
  EXPECT_EQ(MouseState(), "---");
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EventsOfOneFingerWithinOneFrameAreSpreadOverFrames) {
  struct Case {
    const char* name;
    std::vector<InputEvent> events;
    std::vector<std::string> mouseByFrame;
    // May be shorter than mouseByFrame. Frames past its end expect no touch at all.
    std::vector<TouchPhase> phaseByFrame;
  };
  // In the tap, frame 0 takes the press and leaves the release queued, frame 1 ends the touch and
  // frame 2 is empty. The drag needs no extra frame, because its move does not wait for one of its
  // own. In the last case the second press waits for the release before it, so the three events
  // fill three frames and the finger is still held in the fourth.
  const Case cases[] = {
      {"tap inside one frame",
       {InputEvent::Down(0, {10, 10}), InputEvent::Up(0)},
       {"DH-", "--U", "---"},
       {TouchPhase::Began, TouchPhase::Ended}},
      {"press, drag and release inside one frame",
       {InputEvent::Down(0, {10, 10}), InputEvent::Move(0, {30, 50}), InputEvent::Up(0)},
       {"DH-", "--U", "---"},
       {TouchPhase::Began, TouchPhase::Ended}},
      {"release and press again inside one frame",
       {InputEvent::Down(0, {10, 10}), InputEvent::Up(0), InputEvent::Down(0, {40, 40})},
       {"DH-", "--U", "DH-", "-H-"},
       {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Stationary}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so the fixture's own reset does not run between them.
    Input::Reset();
    // The whole sequence goes in before the first frame. The frames below get no new events and
    // live off what is still queued.
    for (const InputEvent& e : c.events) Input::PushEvent(e);
    for (size_t frame = 0; frame < c.mouseByFrame.size(); ++frame) {
      Input::BeginFrame();
      EXPECT_EQ(MouseState(), c.mouseByFrame[frame]) << "frame " << frame;
      if (frame < c.phaseByFrame.size()) {
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << frame;
        EXPECT_EQ(Input::GetTouch(0).phase, c.phaseByFrame[frame]) << "frame " << frame;
      } else {
        EXPECT_EQ(Input::touchCount(), 0) << "frame " << frame;
      }
    }
  }
}

TEST_F(InputTest, MovesKeepThePressPositionUntilTheNextFrameAndAddUpTheirDelta) {
  Frame({InputEvent::Down(0, {10, 10}), InputEvent::Move(0, {20, 10})});
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10)) << "a press is seen where it landed";

  // The move to (20, 10) from the press frame was held back, so the delta is measured from the
  // press: (25, 40) minus (10, 10) gives (15, 30).
  Frame({InputEvent::Move(0, {25, 40})});
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(25, 40));
  EXPECT_EQ(t.deltaPosition, Vector2(15, 30)) << "both moves since the previous frame";
  EXPECT_EQ(Input::mousePosition(), Vector2(25, 40));

  Frame({InputEvent::Move(0, {25, 40})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "a move to the same place is no move";
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  // A release may carry a last position. The step from (25, 40) to (30, 40) shows up as delta (5,
  // 0), while the phase is Ended and not Moved.
  Frame({InputEvent::Up(0, Vector2{30, 40})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
}

TEST_F(InputTest, FingersKeepTheirIdsAndOnlyFingerZeroIsTheMouse) {
  Frame({InputEvent::Down(7, {700, 100}), InputEvent::Down(3, {300, 100})});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7) << "listed in the order they went down";
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(MouseState(), "---") << "fingers other than 0 press no mouse button";

  // Events of different fingers do not wait for each other, so all three take effect in this
  // frame. Finger 7 keeps index 0 while it ends, and the new finger 0 is listed last.
  Frame({InputEvent::Down(0, {50, 60}), InputEvent::Move(3, {300, 180}), InputEvent::Up(7)});
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(0, 80));
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  EXPECT_EQ(MouseState(), "DH-");
  EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));

  Frame({InputEvent::Cancel(3)});
  ASSERT_EQ(Input::touchCount(), 2);
  // With finger 7 gone, finger 3 has moved up from index 1 to index 0. An index is good for one
  // frame only, so a finger has to be followed by its fingerId.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 180));
  EXPECT_EQ(MouseState(), "-H-");

  Frame({InputEvent::Cancel(0)});
  EXPECT_EQ(MouseState(), "--U") << "a canceled finger 0 releases the mouse button";
}

TEST_F(InputTest, HoveringMouseMovesThePointerWithoutATouch) {
  // A move of finger 0 with no press before it, as a mouse sends while no button is held.
  Frame({InputEvent::Move(0, {12, 34})});
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector2(12, 34));
  EXPECT_EQ(MouseState(), "---");
}

TEST_F(InputTest, EventsPushedDuringAFrameWaitForTheNextOne) {
  // Begins a frame first, so that the two events below arrive while it is running.
  Frame();
  Input::PushEvent(InputEvent::Down(0, {1, 1}));
  Input::PushEvent(InputEvent::KeyPress(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, KeysAreDownAndUpForOneFrameEach) {
  // D is pressed and released in one batch, so its release is held back a frame. F's press does
  // not wait for it, as keys queue independently of each other.
  Frame({InputEvent::KeyPress(KeyCode::D), InputEvent::KeyRelease(KeyCode::D),
         InputEvent::KeyPress(KeyCode::F)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::D)) << "the release of a key pressed this frame waits a frame";
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
  EXPECT_TRUE(Input::anyKeyDown());

  Frame({InputEvent::KeyPress(KeyCode::F)});  // a repeat while held
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F)) << "a repeat is not a new press";
  EXPECT_TRUE(Input::GetKey(KeyCode::F));
  // The repeat of F must not count here either, or a held key would keep triggering "press any
  // key" checks.
  EXPECT_FALSE(Input::anyKeyDown());

  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::J));
}

TEST_F(InputTest, BadRequestsAreLoggedAndAnsweredEmpty) {
  LogCapture log;
  // Finger 4 was never pressed and 9999 is no valid key. Both events are dropped with a warning
  // and leave no touch behind.
  Frame({InputEvent::Up(4), InputEvent::KeyPress(static_cast<KeyCode>(9999))});
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "finger 4 released while not down"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "key code 9999"));

  // With no touches listed, index 0 is already out of range. The answer is a default Touch whose
  // fingerId is 0, so it looks like finger 0 and callers need to check touchCount first.
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.position, Vector2(0, 0));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "index 0 is out of range (0 touches)"));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

}  // namespace
}  // namespace eng::test

/*
 * Drives the EventSystem with made-up finger and scroll input and checks which elements are told
 * about it, and in what order. A test places images on a canvas, attaches probes that write such
 * entries as "A.Down" to a shared journal, and passes input to Frame, which runs a frame with it.
 * The journal then shows the exact sequence of enter, press, drag, click and exit. Other tests
 * skip the input and call RaycastAll, to see what lies under a point. Input has no effect until a
 * frame runs, so expectations come after the Frame that delivers it.
 */
#include "engine/ui/EventSystem.h"

#include <gmock/gmock.h>

#include "UiFixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The default screen is 1080 x 1920 pixels at 420 dpi, and so is the reference resolution: UI units
// are pixels, and a box at anchored position p in the middle of the canvas covers the screen point
// (540, 960) + p. The drag threshold is 10 * 420 / 160 = 26.25 pixels.
constexpr Vector2 kCentre{540, 960};

// Sets up one event system and one canvas for the tests to fill. The probes share a single
// journal, which is what makes the order of events between different elements visible.
class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("Main");
  }

  // An image that records the presses that reach it.
  PressProbe* Pressable(const std::string& name, GameObject* parent, Vector2 position,
                        Vector2 size = {100, 100}) {
    // The image is what a raycast hits, and the probe beside it on the same object receives the
    // event. A probe on an object without a graphic would need a child that is hit.
    Image* image = ImageBox(name, parent, position, size);
    return image->gameObject()->AddComponent<PressProbe>(&journal);
  }
  // Turns an offset from the middle of the canvas into a screen point, so a test can use the same
  // numbers for placing a box and for touching it.
  static Vector2 At(Vector2 position) { return kCentre + position; }

  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
  // Probes are handed the address of this member and append to it when events reach them.
  Journal journal;
};

TEST_F(EventSystemTest, PressAndReleaseOverTheElementClicks) {
  PressProbe* button = Pressable("Button", canvas->gameObject(), {0, 0});
  Frame({InputEvent::Down(0, At({10, 10}))});
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  EXPECT_TRUE(events->IsPointerOverGameObject()) << "the mouse is finger 0";
  // The release carries no position; the finger's last known one is used. Up and Click come before
  // Exit, because the finger leaves the element only once it is gone from the screen.
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal,
              ElementsAre("Button.Enter", "Button.Down", "Button.Up", "Button.Click", "Button.Exit"));
  EXPECT_EQ(button->last.pressPosition, At({10, 10}));
  EXPECT_EQ(button->last.pointerId, 0);
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

// B is entered while the finger is held but never pressed, so it gets neither Down nor Up. The
// release belongs to A, the element that took the press, and the click is dropped because the
// finger is over B by then.
TEST_F(EventSystemTest, ThePressedElementGetsTheReleaseWherever) {
  Pressable("A", canvas->gameObject(), {0, 0});
  Pressable("B", canvas->gameObject(), {300, 0});
  Frame({InputEvent::Down(0, At({0, 0}))});
  Frame({InputEvent::Move(0, At({300, 0}))});
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit"))
      << "no click: the release is not over the element pressed";
}

TEST_F(EventSystemTest, LeavingAndComingBackStillClicks) {
  Pressable("A", canvas->gameObject(), {0, 0});
  Frame({InputEvent::Down(0, At({0, 0}))});
  // A reaches 50 units from the centre, so 400 up is well outside and brings Exit. Only the place
  // of the release matters for the click, not the path to it. A has no drag handler above it, so
  // the long way does not start a drag that would cancel the click.
  Frame({InputEvent::Move(0, At({0, 400}))});
  Frame({InputEvent::Move(0, At({0, 0}))});
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("A.Enter", "A.Down", "A.Exit", "A.Enter", "A.Up", "A.Click", "A.Exit"));
}

// The press goes to Cell and the drag to View, the nearest object above that handles drags. At 30
// pixels, past the threshold of 26.25, View.BeginDrag comes first, then Cell loses its press
// through Cell.Up, then the first View.Drag follows in the same frame.
TEST_F(EventSystemTest, ADragPastTheThresholdCancelsTheClick) {
  Image* view = ImageBox("View", canvas->gameObject(), {0, 0}, {600, 600});
  DragProbe* drag = view->gameObject()->AddComponent<DragProbe>(&journal);
  Pressable("Cell", view->gameObject(), {0, 0});

  Frame({InputEvent::Down(0, At({0, 0}))});
  Frame({InputEvent::Move(0, At({0, 20}))});
  EXPECT_THAT(journal, ElementsAre("Cell.Enter", "Cell.Down")) << "20 pixels is still a tap";
  Frame({InputEvent::Move(0, At({0, 30}))});
  EXPECT_THAT(journal, ElementsAre("Cell.Enter", "Cell.Down", "View.BeginDrag", "Cell.Up", "View.Drag"))
      << "the press ends as the drag starts";
  // The delta is measured from the previous frame, 30 - 20 = 10, and not from the press, which was
  // 30 pixels away.
  EXPECT_EQ(drag->last.delta, Vector2(0, 10));
  EXPECT_EQ(drag->last.pressPosition, At({0, 0}));
  // Back at the starting point the drag goes on: once begun, it does not turn into a tap again.
  // Cell had its Up when the drag began, so the release brings View.EndDrag and no second Cell.Up.
  Frame({InputEvent::Move(0, At({0, 0}))});
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("Cell.Enter", "Cell.Down", "View.BeginDrag", "Cell.Up", "View.Drag",
                                   "View.Drag", "View.EndDrag", "Cell.Exit"))
      << "released over the cell again, yet no click";
}

// The distance is taken in a straight line: sqrt(18 * 18 + 18 * 18) is about 25.5 and stays below
// 26.25. Adding the two axes would give 36 and start a drag.
TEST_F(EventSystemTest, MovingLessThanTheThresholdStillClicks) {
  Image* view = ImageBox("View", canvas->gameObject(), {0, 0}, {600, 600});
  view->gameObject()->AddComponent<DragProbe>(&journal);
  Pressable("Cell", view->gameObject(), {0, 0});
  Frame({InputEvent::Down(0, At({0, 0}))});
  Frame({InputEvent::Move(0, At({18, 18}))});  // 25.5 pixels away
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("Cell.Enter", "Cell.Down", "Cell.Up", "Cell.Click", "Cell.Exit"));
}

// Here one object handles both the press and the drag, so the start of the drag does not take the
// press away as it does from Cell in the test above. Tile.Up waits for the release and comes
// before Tile.EndDrag. There is still no click, since 40 pixels is past the threshold.
TEST_F(EventSystemTest, AnElementThatPressesAndDragsKeepsThePressUntilTheRelease) {
  PressProbe* tile = Pressable("Tile", canvas->gameObject(), {0, 0}, {300, 300});
  tile->gameObject()->AddComponent<DragProbe>(&journal);
  Frame({InputEvent::Down(0, At({0, 0}))});
  Frame({InputEvent::Move(0, At({40, 0}))});
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("Tile.Enter", "Tile.Down", "Tile.BeginDrag", "Tile.Drag", "Tile.Up",
                                   "Tile.EndDrag", "Tile.Exit"));
}

// The threshold is 10 pixels at 160 dpi and grows with the density: 10 * 420 / 160 = 26.25.
TEST_F(EventSystemTest, TheDragThresholdFollowsTheScreenDensity) {
  EXPECT_FLOAT_EQ(events->dragThreshold(), 26.25f);
  Screen::SetDpi(160);
  EXPECT_FLOAT_EQ(events->dragThreshold(), 10);
  Screen::SetDpi(0);
  EXPECT_FLOAT_EQ(events->dragThreshold(), 10) << "an unknown density counts as the reference";
  // The density is still 0 here, so it counts as the reference, the factor is 1, and the value set
  // comes back unchanged.
  events->SetDragThreshold(4);
  EXPECT_FLOAT_EQ(events->dragThreshold(), 4);
}

TEST_F(EventSystemTest, AnElementMovingAwayUnderAStillFingerGetsExit) {
  PressProbe* tile = Pressable("Tile", canvas->gameObject(), {0, 0});
  Frame({InputEvent::Down(0, At({0, 0}))});
  tile->GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});  // it falls away
  // A frame without input still has to look up what is under the resting finger. The tile now
  // covers y from -350 to -250 around the middle, so it gets Exit though the finger never moved.
  Frame();
  EXPECT_THAT(journal, ElementsAre("Tile.Enter", "Tile.Down", "Tile.Exit"));
  PressProbe* next = Pressable("Next", canvas->gameObject(), {0, 0});
  // This frame lets Next be entered before the release. Tile keeps the press in the meantime and
  // receives Up from where it is now, without a click.
  Frame();
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal,
              ElementsAre("Tile.Enter", "Tile.Down", "Tile.Exit", "Next.Enter", "Tile.Up", "Next.Exit"));
  // The last event Next received is its Exit, which is sent after the press has been cleared.
  EXPECT_EQ(next->last.pointerPress.Get(), nullptr) << "the release has cleared the press";
}

// Deactivating and destroying the tile each get a frame of their own, so both states are met while
// the finger is down. Below is entered as the next element under the finger, but takes over
// nothing of the press: it gets no Down, Up or Click.
TEST_F(EventSystemTest, WhenTheElementUnderAFingerGoesTheOneBelowIsEntered) {
  Pressable("Below", canvas->gameObject(), {0, 0});
  PressProbe* tile = Pressable("Tile", canvas->gameObject(), {0, 0});
  Frame({InputEvent::Down(0, At({0, 0}))});
  tile->gameObject()->SetActive(false);  // an inactive element receives nothing, not even exit
  Frame();
  Destroy(tile->gameObject());
  Frame();
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("Tile.Enter", "Tile.Down", "Below.Enter", "Below.Exit"))
      << "the pressed element is gone, so the release reaches nobody and nothing clicks";
}

// Hover and press are kept per finger id. The ids 0 and 7 leave a gap on purpose of the check:
// lifting finger 0 must end only the press on Left, while finger 7 still counts as over Right.
TEST_F(EventSystemTest, FingersActIndependently) {
  PressProbe* left = Pressable("Left", canvas->gameObject(), {-300, 0});
  Pressable("Right", canvas->gameObject(), {300, 0});
  Frame({InputEvent::Down(0, At({-300, 0}))});
  Frame({InputEvent::Down(7, At({300, 0}))});
  EXPECT_TRUE(events->IsPointerOverGameObject(7));
  Frame({InputEvent::Up(0)});
  EXPECT_TRUE(events->IsPointerOverGameObject(7));
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
  Frame({InputEvent::Up(7)});
  EXPECT_THAT(journal, ElementsAre("Left.Enter", "Left.Down", "Right.Enter", "Right.Down", "Left.Up",
                                   "Left.Click", "Left.Exit", "Right.Up", "Right.Click", "Right.Exit"));
  EXPECT_EQ(left->last.pointerId, 0);
}

// Enter runs from the innermost object outwards, A before Panel, and so does Exit. From A to B
// only the part of the chain that differs is told, and Panel, being above both, hears nothing.
// Panel has a probe too, yet gets no Down: a press goes to the nearest handler only.
TEST_F(EventSystemTest, EnterAndExitReachEveryObjectEnteredOrLeft) {
  Image* panel = ImageBox("Panel", canvas->gameObject(), {0, 0}, {800, 300});
  panel->gameObject()->AddComponent<PressProbe>(&journal);
  Pressable("A", panel->gameObject(), {-200, 0});
  Pressable("B", panel->gameObject(), {200, 0});
  Frame({InputEvent::Down(0, At({-200, 0}))});
  Frame({InputEvent::Move(0, At({200, 0}))});
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("A.Enter", "Panel.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit",
                                   "Panel.Exit"))
      << "moving between children does not leave the panel";
}

TEST_F(EventSystemTest, PressesReachTheTopmostRaycastTarget) {
  Pressable("Below", canvas->gameObject(), {0, 0});
  Image* cover = ImageBox("Cover", canvas->gameObject(), {0, 0}, {100, 100});
  Canvas* popup = MakeCanvas("Popup", "Popup", 0);
  PressProbe* dialog = Pressable("Dialog", popup->gameObject(), {0, 0});

  // Casts again on each call, so every expectation below sees the state left by the line before
  // it.
  auto top = [&] {
    const auto hits = EventSystem::RaycastAll(At({0, 0}));
    return hits.empty() ? std::string("none") : hits.front().gameObject->name();
  };
  std::vector<std::string> all;
  for (const auto& hit : EventSystem::RaycastAll(At({0, 0}))) all.push_back(hit.gameObject->name());
  EXPECT_THAT(all, ElementsAre("Dialog", "Cover", "Below"));

  dialog->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(top(), "Cover") << "not a raycast target";
  // The raycaster is switched off before Dialog becomes a target again. Were it still working,
  // Dialog would be on top, so Cover as the answer can only come from the disabled raycaster.
  popup->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  dialog->GetComponent<Image>()->SetRaycastTarget(true);
  EXPECT_EQ(top(), "Cover") << "its canvas has no working raycaster";
  cover->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(top(), "Below") << "a group that does not block lets presses through";
  // Removed at once, with no frame in between, because the next line already casts a ray. Below is
  // still an active target, but its canvas has no raycaster left to find it.
  DestroyImmediate(canvas->GetComponent<GraphicRaycaster>());
  EXPECT_EQ(top(), "none");
}

// Window is no target itself, so the count of 1 is the row alone. The row reaches 300 units to
// either side and the mask 100: 90 is within both, 150 only within the row.
TEST_F(EventSystemTest, MasksLimitWherePressesHit) {
  Image* window = ImageBox("Window", canvas->gameObject(), {0, 0}, {200, 200});
  window->gameObject()->AddComponent<RectMask2D>();
  window->SetRaycastTarget(false);
  Pressable("Row", window->gameObject(), {0, 0}, {600, 50});
  EXPECT_EQ(EventSystem::RaycastAll(At({90, 0})).size(), 1u);
  EXPECT_THAT(EventSystem::RaycastAll(At({150, 0})), IsEmpty()) << "outside the mask the row is not there";
}

// Turned by 90 degrees, the 400 x 40 bar covers 20 units to each side and 200 up and down, so
// (150, 0) misses and (0, 150) hits. Halving the scale along its own x leaves 100 up and down, and
// (0, 150) misses as well.
TEST_F(EventSystemTest, HitsFollowRotationAndScale) {
  RectTransform* bar =
      Pressable("Bar", canvas->gameObject(), {0, 0}, {400, 40})->GetComponent<RectTransform>();
  bar->SetLocalEulerZ(90);
  EXPECT_THAT(EventSystem::RaycastAll(At({150, 0})), IsEmpty());
  EXPECT_EQ(EventSystem::RaycastAll(At({0, 150})).size(), 1u);
  bar->SetLocalScale({0.5f, 1, 1});
  EXPECT_THAT(EventSystem::RaycastAll(At({0, 150})), IsEmpty());
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
  Image* image = ImageBox("Button", canvas->gameObject(), {0, 0}, {100, 100});
  Button* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto tap = [] {
    Frame({InputEvent::Down(0, At({0, 0}))});
    Frame({InputEvent::Up(0)});
  };
  tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events->currentSelectedGameObject(), image->gameObject()) << "a press selects it";
  button->SetInteractable(false);
  tap();
  // The button is made interactable again before the group is switched off, so the next tap is
  // stopped by the group on the canvas alone. Two refused taps leave the count at 1, and the last
  // one brings it to 2.
  button->SetInteractable(true);
  CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  tap();
  EXPECT_EQ(clicks, 2);
}

// Cell is on top but does not handle scrolling, so the event climbs to View. The second scroll
// lies outside View, which ends 300 units from the middle, and reaches nobody. Scrolling involves
// no finger, hence no Enter in the journal.
TEST_F(EventSystemTest, ScrollsGoToTheNearestScrollHandler) {
  Image* view = ImageBox("View", canvas->gameObject(), {0, 0}, {600, 600});
  DragProbe* scroll = view->gameObject()->AddComponent<DragProbe>(&journal);
  Pressable("Cell", view->gameObject(), {0, 0});
  events->QueueScroll(At({0, 0}), {0, -3});
  events->QueueScroll(At({500, 0}), {0, -3});  // over nothing
  Frame();
  EXPECT_THAT(journal, ElementsAre("View.Scroll"));
  EXPECT_EQ(scroll->last.scrollDelta, Vector2(0, -3));
}

// The held press is closed with Up and Exit but no Click. A real release is sent afterwards as
// well, so if it were still handled, a second A.Up or a click would show in the journal.
TEST_F(EventSystemTest, DisablingTheSystemLetsHeldFingersGoWithoutClicks) {
  Pressable("A", canvas->gameObject(), {0, 0});
  Frame({InputEvent::Down(0, At({0, 0}))});
  events->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  Frame({InputEvent::Up(0)});
  EXPECT_THAT(journal, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Exit"));
}

}  // namespace
}  // namespace eng::test

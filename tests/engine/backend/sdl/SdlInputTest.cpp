/*
 * Checks how SDL's mouse, touch and key events turn into the engine's pointer and key events.
 * Three builders fill in an SDL_Event of one kind, and the tests pass it to Translate and read the
 * list that comes back, which is empty for an event to be ignored. The SdlInput of the fixture
 * remembers which fingers are down between calls, so the order of events within a touch test
 * matters. The window has two pixels to a point, so a position left unscaled would show.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// SDL_Event is a union in which motion and button events keep their fields in different members,
// hence the branch. A which of 0 stands for an ordinary mouse here, while SDL_TOUCH_MOUSEID marks
// mouse events that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
  }
  return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1 from the top-left corner, not in
// points as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL sets repeat to non-zero on the key-down events it sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// A window of 270 x 480 points shown on 540 x 960 pixels.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override { input_.SetSizes(270, 480, 540, 960); }
  SdlInput input_;
};

TEST_F(SdlInputTest, TheMouseIsFingerZeroInPixelsFromTheBottom) {
  // Ten points from the left are 20 pixels, and the top edge, y 0 in SDL, is 960 in the engine.
  auto down = input_.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(down[0].fingerId, 0);
  EXPECT_EQ(*down[0].position, Vector2(20, 960));
  auto move = input_.Translate(Mouse(SDL_MOUSEMOTION, 135, 240));
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].kind, InputEvent::Kind::PointerMove);
  EXPECT_EQ(*move[0].position, Vector2(270, 480));
  auto up = input_.Translate(Mouse(SDL_MOUSEBUTTONUP, 135, 480));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, InputEvent::Kind::PointerUp);
  EXPECT_EQ(*up[0].position, Vector2(270, 0));

  // Other buttons, and mouse events SDL makes from touches, are not the mouse.
  EXPECT_TRUE(input_.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)).empty());
  EXPECT_TRUE(input_.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(input_.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(SdlInputTest, TouchFingersTakeTheLowestFreeIdFromOne) {
  // A quarter of 540 is 135 pixels across; three quarters of the way down leaves a quarter of 960,
  // 240, below.
  auto a = input_.Translate(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.75f));
  auto b = input_.Translate(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].fingerId, 1);
  EXPECT_EQ(*a[0].position, Vector2(135, 240));
  EXPECT_EQ(b[0].fingerId, 2);

  // Found again by SDL's id 42, which keeps the engine id 2 it got when it went down. The
  // top-right corner, (1, 0), becomes (540, 960).
  auto moved = input_.Translate(Finger(SDL_FINGERMOTION, 42, 1, 0));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].fingerId, 2);
  EXPECT_EQ(*moved[0].position, Vector2(540, 960));

  auto up = input_.Translate(Finger(SDL_FINGERUP, 7001, 0.25f, 0.75f));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, InputEvent::Kind::PointerUp);
  EXPECT_EQ(up[0].fingerId, 1);
  // Id 1 is free again; 2 is still down.
  EXPECT_EQ(input_.Translate(Finger(SDL_FINGERDOWN, 9, 0, 0))[0].fingerId, 1);
  // Finger 9 has just taken id 1 and finger 42 still holds 2, so 3 is the lowest one free.
  EXPECT_EQ(input_.Translate(Finger(SDL_FINGERDOWN, 10, 0, 0))[0].fingerId, 3);
  // A finger SDL never reported down is ignored.
  EXPECT_TRUE(input_.Translate(Finger(SDL_FINGERMOTION, 555, 0, 0)).empty());
  EXPECT_TRUE(input_.Translate(Finger(SDL_FINGERUP, 555, 0, 0)).empty());
}

// A lane is a quarter of the 540 pixels, 135 wide, so the centres run from 67.5 to 67.5 + 405 =
// 472.5. The line lies at 192, a fifth of the 960 pixels from the bottom, until SetLaneKeyHeight
// moves it.
TEST_F(SdlInputTest, LaneKeysPressFingersAtTheLaneCentresOnTheTouchLine) {
  const SDL_Keycode keys[] = {SDLK_d, SDLK_f, SDLK_j, SDLK_k};
  for (int lane = 0; lane < 4; ++lane) {
    auto down = input_.Translate(Key(SDL_KEYDOWN, keys[lane]));
    // The key event comes first and the pointer event second, on press and release alike.
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(down[1].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down[1].fingerId, SdlInput::kLaneFingerBase + lane);
    EXPECT_EQ(*down[1].position, Vector2(67.5f + 135 * lane, 192)) << lane;
    auto up = input_.Translate(Key(SDL_KEYUP, keys[lane]));
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[1].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(up[1].fingerId, SdlInput::kLaneFingerBase + lane);
  }
  // A held key's auto-repeat presses nothing more.
  EXPECT_TRUE(input_.Translate(Key(SDL_KEYDOWN, SDLK_d, 1)).empty());
  input_.SetLaneKeyHeight(0.5f);
  EXPECT_EQ(input_.LaneCentre(3), Vector2(472.5f, 480));
}

// Two SDL keys may share one engine key, as Escape and the back key do. A list of exactly one
// event shows that no pointer is pressed along with the key.
TEST_F(SdlInputTest, OtherKeysAreKeysOnly) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  const Case cases[] = {{SDLK_a, KeyCode::A},
                        {SDLK_7, KeyCode::Alpha7},
                        {SDLK_ESCAPE, KeyCode::Escape},
                        {SDLK_AC_BACK, KeyCode::Escape},
                        {SDLK_RETURN, KeyCode::Return},
                        {SDLK_F5, KeyCode::F5},
                        {SDLK_LEFT, KeyCode::LeftArrow},
                        {SDLK_RSHIFT, KeyCode::RightShift}};
  for (const Case& c : cases) {
    auto events = input_.Translate(Key(SDL_KEYDOWN, c.sdl));
    ASSERT_EQ(events.size(), 1u) << c.sdl;
    EXPECT_EQ(events[0].key, c.key) << c.sdl;
  }
  // A key without an engine counterpart gives no event at all, rather than one with an unknown
  // key.
  EXPECT_TRUE(input_.Translate(Key(SDL_KEYDOWN, SDLK_PRINTSCREEN)).empty());
}

}  // namespace
}  // namespace eng::test

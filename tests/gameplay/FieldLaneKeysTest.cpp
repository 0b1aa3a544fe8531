// The desktop's lane keys D F J K play the four lanes through the same pointer path as touches.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/PathItem.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {

constexpr int kSong = 11001;
constexpr int kTap = 1101;

class FieldLaneKeysTest : public FieldWorld {
 protected:
  // The key's events as the desktop backend makes them, delivered with the next frame.
  void Press(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    for (const eng::InputEvent& e : keys_.Translate(event)) eng::Input::PushEvent(e);
    Step();
  }
  eng::SdlInput keys_;
};

TEST_F(FieldLaneKeysTest, EachKeyHitsTheTileOfItsLaneOnTheTouchLine) {
  keys_.SetSizes(eng::Screen::width(), eng::Screen::height(), eng::Screen::width(), eng::Screen::height());
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}, {2, 1400, 1400, kTap}, {3, 1800, 1800, kTap},
                                 {4, 2200, 2200, kTap}, {4, 60000, 60000, kTap}}));
  const SDL_Keycode lanes[] = {SDLK_d, SDLK_f, SDLK_j, SDLK_k};
  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    PathItem* tile = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      for (PathItem* t : tiles())
        if (t->roadIndex == lane && t->pressState == PathItem::ClickType::Init) tile = t;
      return tile && tile->Y() <= GameDataMgr::Instance()->touchLinePos;
    }, 2000));
    Press(lanes[lane], true);
    Press(lanes[lane], false);
    EXPECT_EQ(tile->pressState, PathItem::ClickType::FullPressed);
  }
  EXPECT_EQ(results(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(GameDataMgr::Instance()->Combo(), 4);
}

}  // namespace
}  // namespace quor::test

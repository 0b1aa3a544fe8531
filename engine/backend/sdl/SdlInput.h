#pragma once
// SDL's input events as the engine's: the mouse is finger 0, each SDL touch finger gets the lowest
// free id from 1 up for as long as it is down, and the lane keys press fingers at the centres of
// the four lanes on the touch line, so that the game plays on a laptop.
// Positions become pixels of the renderer's output with y from the bottom.
#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <vector>

#include "engine/kernel/Input.h"
#include "engine/kernel/KeyCode.h"

namespace eng {

class SdlInput {
 public:
  // Left to right: lanes 0..3.
  static constexpr std::array<KeyCode, 4> kLaneKeys = {KeyCode::D, KeyCode::F, KeyCode::J, KeyCode::K};
  static constexpr int kLaneCount = 4;
  // Finger ids of the lane keys are this plus the lane, clear of any touch screen's.
  static constexpr int kLaneFingerBase = 100;
  // Height of the presses above the bottom edge, as a share of the screen height.
  static constexpr float kDefaultLaneKeyHeight = 0.2f;

  // Sizes: the window in SDL's window coordinates and its output in pixels.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void SetLaneKeyHeight(float share) { laneKeyHeight_ = share; }

  // What one SDL event means to the engine's input; nothing for other events.
  std::vector<InputEvent> Translate(const SDL_Event& event);

  // The press point of a lane key in pixels, y up.
  Vector2 LaneCentre(int lane) const;
  static KeyCode KeyFromSdl(SDL_Keycode key);
  static int LaneOf(KeyCode key);

 private:
  Vector2 FromWindow(int x, int y) const;
  Vector2 FromTouch(float x, float y) const;
  void Key(const SDL_KeyboardEvent& key, bool down, std::vector<InputEvent>& out) const;
  int FingerFor(SDL_FingerID id);

  int windowWidth_ = 1;
  int windowHeight_ = 1;
  int pixelWidth_ = 1;
  int pixelHeight_ = 1;
  float laneKeyHeight_ = kDefaultLaneKeyHeight;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> engine finger while it is down
};

}  // namespace eng

#pragma once
// Vibrations felt on a game controller: the first connected controller that can rumble plays each
// one at a fixed strength. Controllers may come and go; each rumble looks for one when none is open.
#include <SDL2/SDL.h>

namespace eng {

class ControllerRumble {
 public:
  static constexpr Uint16 kStrength = 0xC000;  // of 0xFFFF, on both motors

  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // False when no controller is connected or it cannot rumble; 0 ms stops a rumble.
  bool Rumble(long milliseconds);
  bool connected() const { return controller_ != nullptr; }

 private:
  bool Open();
  bool started_ = false;
  SDL_GameController* controller_ = nullptr;
};

}  // namespace eng

/*
 * Sends vibrations to a controller that is opened on demand, not at construction. Rumble goes
 * through Open first, which keeps an attached controller or scans for another.
 */
#include "engine/backend/sdl/ControllerRumble.h"

#include <algorithm>
#include <climits>
#include "engine/kernel/Log.h"

namespace eng {

ControllerRumble::ControllerRumble() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::Warning(std::string("[Rumble] no game controllers: ") + SDL_GetError());
}

ControllerRumble::~ControllerRumble() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Open() {
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
  // An unplugged controller's handle must be closed before the scan, or overwriting it would leak
  // it.
  if (controller_) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!started_) return false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    if (controller_) return true;
  }
  return false;
}

bool ControllerRumble::Rumble(long milliseconds) {
  if (!Open()) return false;
  // A request of -5 becomes 0, which also zeroes the strength and so stops the motors.
  const auto duration = static_cast<Uint32>(std::clamp<long>(milliseconds, 0, INT_MAX));
  const Uint16 strength = duration > 0 ? kStrength : 0;
  return SDL_GameControllerRumble(controller_, strength, strength, duration) == 0;
}

}  // namespace eng

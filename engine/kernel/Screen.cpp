/*
 * Changes the screen size together with its safe area, and restores the default screen.
 */
#include "engine/kernel/Screen.h"

#include <string>

#include "engine/kernel/Log.h"

namespace eng {

void Screen::SetResolution(int width, int height) {
  // A rejected size leaves the previous size and safe area untouched.
  if (width <= 0 || height <= 0) {
    Log::Error("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
               " is not a screen size");
    return;
  }
  width_ = width;
  height_ = height;
  safeArea_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::Reset() {
  SetResolution(kDefaultWidth, kDefaultHeight);
  dpi_ = kDefaultDpi;
  orientation_ = ScreenOrientation::Portrait;
}

}  // namespace eng

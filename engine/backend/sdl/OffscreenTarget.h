#pragma once
// A picture in memory drawn by SDL's software renderer: the window's drawing code with no display,
// for screenshots of headless runs and for tests.
#include <memory>

#include "engine/backend/sdl/RgbaImage.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/kernel/Color.h"

typedef struct SDL_Surface SDL_Surface;

namespace eng {

class OffscreenTarget {
 public:
  // Check ok(): fails, with an error line, for a size below 1 pixel or when SDL cannot make it.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return painter_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Renderer* renderer() const { return renderer_; }
  UiPainter& painter() { return *painter_; }

  // Draws the scene's draw list over the background and answers the picture; empty when not ok().
  RgbaImage Capture(Color background);

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<UiPainter> painter_;
};

}  // namespace eng

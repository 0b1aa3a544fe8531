/*
 * Stacks a painter on a software renderer on a surface, built in that order, so ok() is true only
 * once all three steps are done. Capture paints the scene, then reads the pixels back.
 */
#include "engine/backend/sdl/OffscreenTarget.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/kernel/Log.h"

namespace eng {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  if (width < 1 || height < 1) {
    Log::Error("[Offscreen] size " + std::to_string(width) + " x " + std::to_string(height) +
               " has no pixels");
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // This also catches a failed surface, since renderer_ then stays null.
  if (!renderer_) {
    Log::Error(std::string("[Offscreen] cannot make a software renderer: ") + SDL_GetError());
    return;
  }
  painter_ = std::make_unique<UiPainter>(renderer_, surface_);
}

OffscreenTarget::~OffscreenTarget() {
  painter_.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it must go first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

RgbaImage OffscreenTarget::Capture(Color background) {
  if (!ok()) return {};
  painter_->PaintScene(background);
  return ReadRenderer(renderer_);
}

}  // namespace eng

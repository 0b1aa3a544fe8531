/*
 * Tracks whether a render picture counts as created; no pixels are allocated here. The constructor
 * accepts any size, and Create is the step that refuses a width or height of zero or less, so
 * GetTemporary runs it before handing a picture out.
 */
#include "engine/render/RenderTexture.h"

#include <string>

#include "engine/kernel/Log.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("RenderTexture " + std::to_string(width) + "x" + std::to_string(height), width, height),
      depth_(depth),
      format_(format) {}

bool RenderTexture::Create() {
  if (width() <= 0 || height() <= 0) {
    Log::Error("RenderTexture: cannot create a " + std::to_string(width()) + " x " +
               std::to_string(height()) + " picture");
    return false;
  }
  created_ = true;
  return true;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
  auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
  if (!texture->Create()) return nullptr;
  return texture;
}

// Null is accepted, so a failed GetTemporary result can come straight back.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (texture) texture->Release();
}

}  // namespace eng

#pragma once
// A picture that a camera draws into instead of the screen. Its pixels live on the backend's side:
// here it has a size, a depth buffer size and a format, and whether the backend's copy exists.
// It is a Texture, so a material can show it.
#include <memory>

#include "engine/render/Texture.h"

namespace eng {

enum class RenderTextureFormat { ARGB32, Default };

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depth = 24,
                RenderTextureFormat format = RenderTextureFormat::ARGB32);

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }

  // The backend makes its copy on first use; Create asks for it now.
  bool Create();
  bool IsCreated() const { return created_; }
  // Frees the backend's copy; the next use makes a new one.
  void Release() { created_ = false; }

  // A picture for a while: made at once, and given back with ReleaseTemporary.
  static std::shared_ptr<RenderTexture> GetTemporary(
      int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

 private:
  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
};

}  // namespace eng

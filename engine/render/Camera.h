#pragma once
// A view that the backend draws: onto the screen, or into a render texture when it has one.
// Cameras draw in order of depth, lowest first; what a camera clears first is its clear flags'.
// The scene's main camera is the one marked isMain; Camera::main() finds it when it is enabled.
#include <memory>
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/render/RenderTexture.h"

namespace eng {

// Skybox has no sky here and clears like SolidColor; Depth keeps what earlier cameras drew.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
ENG_ENUM_MEMBERS(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox},
                 {"SolidColor", CameraClearFlags::SolidColor}, {"Depth", CameraClearFlags::Depth},
                 {"Nothing", CameraClearFlags::Nothing})

class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  // Every layer.
  static constexpr int kEverything = -1;

  // The first enabled camera marked isMain on an active object, in scene order; null when none.
  static Camera* main();
  // Enabled cameras on active objects, by depth (scene order among equal depths).
  static std::vector<Camera*> allCameras();

  bool isMain() const { return isMain_; }
  void SetIsMain(bool on) { isMain_ = on; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // A bit per drawing layer. The game saves and restores it; drawing reads it.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Null draws onto the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

  static void DeclareFields(Fields<Camera>& f) {
    f.Add("isMain", &Camera::isMain_);
    f.Add("clearFlags", &Camera::clearFlags_);
    f.Add("backgroundColor", &Camera::backgroundColor_);
    f.Add("cullingMask", &Camera::cullingMask_);
    f.Add("orthographic", &Camera::orthographic_);
    f.Add("orthographicSize", &Camera::orthographicSize_);
    f.Add("depth", &Camera::depth_);
  }

 private:
  bool isMain_ = false;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
  int cullingMask_ = kEverything;
  bool orthographic_ = true;
  float orthographicSize_ = 5;
  float depth_ = 0;
  std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace eng

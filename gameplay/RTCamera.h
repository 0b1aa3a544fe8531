#pragma once
// Draws the main camera into a picture of reduced resolution shown on a quad, so that the scene
// costs fewer pixels. Dormant: only a scene that carries the component uses it.
#include <memory>
#include "engine/kernel/Component.h"
#include "engine/kernel/Ref.h"

namespace eng {
class Camera;
class Material;
class RectTransform;
class RenderTexture;
}  // namespace eng

class RTCamera : public eng::Component {
  ENG_COMPONENT(RTCamera)

 public:
  static constexpr float kPercent = 100;
  static RTCamera* Instance() { return instance_.Get(); }

  std::shared_ptr<eng::Material> mat;  // the quad's material
  eng::Ref<eng::RectTransform> quadTF;
  eng::Ref<eng::Camera> rtCamera;  // the camera drawn; the scene's main camera when unset

  // "RTCameraParm" / 100 (default 100).
  static float GetRate();
  // Picture of trunc(screen x rate) pixels (at least 1 on each side), the quad scaled to its aspect.
  void SetResolution(float rate);
  const std::shared_ptr<eng::RenderTexture>& rt() const { return rt_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline eng::Ref<RTCamera> instance_;
  std::shared_ptr<eng::RenderTexture> rt_;
};

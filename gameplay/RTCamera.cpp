/*
 * Sizes a temporary render texture from the screen and a saved percentage, then gives the same
 * texture to the camera as its target and to the material as its picture. Awake does this once at
 * the saved rate. SetResolution can be called again and swaps the texture, and OnDestroy hands the
 * last one back.
 */
#include "gameplay/RTCamera.h"

#include <algorithm>
#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr int kDepthBits = 24;
}

float RTCamera::GetRate() {
  return static_cast<float>(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::RTCameraParm, 0,
                                                                         RecordKey::RTCameraParmDefault)) /
         kPercent;
}

void RTCamera::Awake() {
  instance_ = this;
  SetResolution(GetRate());
}

void RTCamera::SetResolution(float rate) {
  GameLog::Debug("使用RTCamera");
  // The casts truncate, and a rate of 0 is lifted to 1 pixel, which also keeps the aspect division
  // below from dividing by zero.
  const int w = std::max(1, static_cast<int>(static_cast<float>(eng::Screen::width()) * rate));
  const int h = std::max(1, static_cast<int>(static_cast<float>(eng::Screen::height()) * rate));
  if (eng::RectTransform* quad = quadTF.Get())
    quad->SetLocalScale({static_cast<float>(w) / static_cast<float>(h), 1, 1});
  if (rt_) eng::RenderTexture::ReleaseTemporary(rt_);
  rt_ = eng::RenderTexture::GetTemporary(w, h, kDepthBits, eng::RenderTextureFormat::ARGB32);
  eng::Camera* camera = rtCamera ? rtCamera.Get() : eng::Camera::main();
  if (camera) camera->SetTargetTexture(rt_);
  if (mat) mat->SetMainTexture(rt_);
}

void RTCamera::OnDestroy() {
  if (!rt_) return;
  if (eng::Camera* camera = rtCamera.Get(); camera && camera->targetTexture() == rt_) camera->SetTargetTexture(nullptr);
  eng::RenderTexture::ReleaseTemporary(rt_);
  rt_.reset();
}

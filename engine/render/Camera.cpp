/*
 * Finds cameras by walking the component trees of the engine's root objects. Both queries build a
 * fresh list on each call, so nothing is cached when cameras are enabled, disabled or re-marked,
 * but calling them repeatedly repeats the whole walk.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"

namespace eng {
namespace {

std::vector<Camera*> EnabledCameras() {
  std::vector<Camera*> cameras;
  for (GameObject* root : Engine::Roots())
    for (Camera* camera : root->GetComponentsInChildren<Camera>())
      if (camera->isActiveAndEnabled()) cameras.push_back(camera);
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* camera : EnabledCameras())
    if (camera->isMain()) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = EnabledCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return cameras;
}

}  // namespace eng

/*
 * Writes the stored light-map index and scale-offset to the materials of the renderers below the
 * object, pairing both lists by position.
 */
#include "reskit/archive/PrefabLightmapData.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Input.h"

void PrefabLightmapData::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::M)) Apply();
}

void PrefabLightmapData::Apply() {
  if (rendererList.empty()) {
    GameLog::Debug(gameObject()->name() + " 的 光照信息为空");
    return;
  }
  // The order of this list decides which entry a renderer gets, so adding or moving children
  // shifts the pairing.
  const std::vector<eng::Renderer*> renderers = gameObject()->GetComponentsInChildren<eng::Renderer>(true);
  if (renderers.size() > rendererList.size())
    GameLog::Warn(gameObject()->name() + ": light-map data for " + std::to_string(rendererList.size()) +
                  " of " + std::to_string(renderers.size()) + " renderers");
  // With 5 renderers and 3 entries, only the first 3 are written, after the warning.
  const std::size_t count = std::min(renderers.size(), rendererList.size());
  for (std::size_t i = 0; i < count; ++i) {
    // The entry's own renderer only tells whether the entry is used; the values go to the renderer
    // at the same position.
    if (!rendererList[i].renderer) continue;
    const std::shared_ptr<eng::Material>& material = renderers[i]->material();
    if (!material) continue;
    material->SetFloat("_LightmapIndex", static_cast<float>(rendererList[i].lightmapIndex));
    material->SetVector("_LightmapST", rendererList[i].lightmapOffsetScale);
  }
}

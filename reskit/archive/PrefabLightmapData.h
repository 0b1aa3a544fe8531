#pragma once
// Light-map data kept with a template and put back on its renderers when it starts and whenever M
// is pressed. The engine draws in 2D and has no light maps of its own: the index and the scale and
// offset go to each renderer's material as "_LightmapIndex" and "_LightmapST" for the backend.
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vector4.h"

class PrefabLightmapData : public eng::Component {
  ENG_COMPONENT(PrefabLightmapData)

 public:
  struct RendererInfo {
    eng::Ref<eng::Renderer> renderer;
    int lightmapIndex = -1;
    eng::Vector4 lightmapOffsetScale;
  };

  std::vector<RendererInfo> rendererList;

  // Renderers under the object (inactive ones too) take the entry at their position; entries without
  // a renderer are skipped, and renderers past the list's end keep what they have.
  void Apply();

 protected:
  void Start() override { Apply(); }
  void Update() override;
};

#pragma once
// Tints materials, renderers, particle systems and trails from a gradient, one gradient key per
// colour set of the scene's colour controller, and follows the set while enabled.
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

class ColorController;

class ModifyColorrrrr : public eng::Component {
  ENG_COMPONENT(ModifyColorrrrr)
 public:
  eng::Gradient gradient;
  bool ModifyAlpha = false;
  std::vector<std::shared_ptr<eng::Material>> materials;  // shared materials, set by the scene's code
  std::vector<std::string> rendererColoPropertyName;
  std::vector<std::shared_ptr<eng::Texture>> textures;    // by colour set
  std::vector<eng::Ref<eng::Renderer>> notShareMaterials;
  std::vector<std::string> notShareMaterialsPropertyName;
  std::vector<eng::Ref<eng::ParticleSystem>> particleSystems;
  std::vector<eng::Ref<eng::TrailRenderer>> trailRenderers;

  // Receives the controller's current colour id as it is (not reduced to a set): an id past the
  // gradient's keys tints nothing.
  void SetColor(int index);

  static void DeclareFields(eng::Fields<ModifyColorrrrr>& f) {
    f.Add("gradient", &ModifyColorrrrr::gradient);
    f.Add("ModifyAlpha", &ModifyColorrrrr::ModifyAlpha);
    f.Add("rendererColoPropertyName", &ModifyColorrrrr::rendererColoPropertyName);
    f.Add("notShareMaterials", &ModifyColorrrrr::notShareMaterials);
    f.Add("notShareMaterialsPropertyName", &ModifyColorrrrr::notShareMaterialsPropertyName);
    f.Add("particleSystems", &ModifyColorrrrr::particleSystems);
    f.Add("trailRenderers", &ModifyColorrrrr::trailRenderers);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Ref<ColorController> controller_;
  eng::ListenerId listener_ = 0;
};

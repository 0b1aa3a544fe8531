#pragma once
// Lets an effect's renderer draw only inside the UI masks above it, through a stencil variant of
// its material that matches the masks' depth.
#include <memory>

#include "engine/kernel/Component.h"
#include "engine/render/Material.h"

class UIEffectClip : public eng::Component {
  ENG_COMPONENT(UIEffectClip)
 public:
  // The stencil material made last; null while the effect is outside masks.
  std::shared_ptr<eng::Material> m_stancilmaterial;

 protected:
  void Start() override;
  void OnDestroy() override;
};

#pragma once
// Draws the particle systems below this object right above the nearest canvas, on its layer.
#include "engine/kernel/Component.h"

class ParticleSystemDepthAuto : public eng::Component {
  ENG_COMPONENT(ParticleSystemDepthAuto)

 protected:
  void Start() override;
};

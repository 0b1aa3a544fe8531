#pragma once
// Puts the particle system on this object on a fixed sorting layer and order each time it shows.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "ui/effects/ESortingLayer.h"

class ParticleSystemDepth : public eng::Component {
  ENG_COMPONENT(ParticleSystemDepth)
 public:
  ESortingLayer layer = ESortingLayer::Default;
  int sortingOrder = 0;

  static void DeclareFields(eng::Fields<ParticleSystemDepth>& f) {
    f.Add("layer", &ParticleSystemDepth::layer);
    f.Add("sortingOrder", &ParticleSystemDepth::sortingOrder);
  }

 protected:
  void OnEnable() override;
};

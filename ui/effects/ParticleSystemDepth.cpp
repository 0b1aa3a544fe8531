/*
 * Takes the particle system's renderer, or without a system the renderer component on the object
 * itself, and does nothing when that yields none.
 */
#include "ui/effects/ParticleSystemDepth.h"

#include <string>

#include "engine/render/ParticleSystem.h"

void ParticleSystemDepth::OnEnable() {
  const eng::ParticleSystem* system = GetComponent<eng::ParticleSystem>();
  eng::ParticleSystemRenderer* renderer =
      system ? system->renderer() : GetComponent<eng::ParticleSystemRenderer>();
  if (!renderer) return;
  renderer->SetSortingLayerName(std::string(SortingLayerName(layer)));
  renderer->SetSortingOrder(sortingOrder);
}

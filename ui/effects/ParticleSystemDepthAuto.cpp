/*
 * At start, moves the particle renderers to the canvas's layer, one order higher: a canvas at 4
 * puts them at 5. Later changes to the canvas are not followed.
 */
#include "ui/effects/ParticleSystemDepthAuto.h"

#include "engine/kernel/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

void ParticleSystemDepthAuto::Start() {
  const eng::Canvas* canvas = gameObject()->GetComponentInParent<eng::Canvas>();
  if (!canvas) return;
  for (const eng::ParticleSystem* system : gameObject()->GetComponentsInChildren<eng::ParticleSystem>())
    if (eng::ParticleSystemRenderer* renderer = system->renderer()) {
      renderer->SetSortingLayerName(canvas->sortingLayerName());
      renderer->SetSortingOrder(canvas->sortingOrder() + 1);
    }
}

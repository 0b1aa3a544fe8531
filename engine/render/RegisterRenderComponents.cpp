/*
 * Registers the particle, trail, camera and light component types with FieldRegistry; a new
 * component type of this module needs its own line here to be registered along with them.
 */
#include "engine/render/RegisterRenderComponents.h"

#include "engine/kernel/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

void RegisterRenderComponents() {
  FieldRegistry::Register<ParticleSystem>();
  FieldRegistry::Register<ParticleSystemRenderer>();
  FieldRegistry::Register<TrailRenderer>();
  FieldRegistry::Register<Camera>();
  FieldRegistry::Register<Light>();
}

}  // namespace eng

/*
 * Puts the two component types into the engine's field registry, one Register call each.
 */
#include "reskit/RegisterReskitComponents.h"

#include "engine/kernel/Fields.h"
#include "reskit/ObjectPooler.h"
#include "reskit/SpriteManager.h"

void RegisterReskitComponents() {
  eng::FieldRegistry::Register<SpriteManager>();
  eng::FieldRegistry::Register<ObjectPooler>();
}

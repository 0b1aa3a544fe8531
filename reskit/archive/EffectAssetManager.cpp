/*
 * Fetches effect templates from the built-in store; the common effects arrive as "effect/" names,
 * whose prefix Normalise drops before the lookup.
 */
#include "reskit/archive/EffectAssetManager.h"

#include "reskit/archive/RelativeAssetManager.h"
#include "reskit/archive/TemplateFromStore.h"

std::shared_ptr<const eng::Template> EffectAssetManager::FromStore(const std::string& path) const {
  return TemplateFromStore(path);
}

void EffectAssetManager::PreloadCommon(std::function<void(int)> onLoad) {
  Preload(RelativeAssetManager::GetCommonEffects(), std::move(onLoad));
}

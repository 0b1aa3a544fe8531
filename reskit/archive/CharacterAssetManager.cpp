/*
 * Fetches character templates from the built-in store for the cache in CachedAssetManager.
 */
#include "reskit/archive/CharacterAssetManager.h"

#include "reskit/archive/TemplateFromStore.h"

std::shared_ptr<const eng::Template> CharacterAssetManager::FromStore(const std::string& path) const {
  return TemplateFromStore(path);
}

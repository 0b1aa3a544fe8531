/*
 * Fits CachedAssetManager to character templates: "characters/a" loses its prefix and is read from
 * the store as "Characters/a". LoadFallback is not overridden, so a name missing there answers -1.
 */
#pragma once
// Character templates by name, from the built-in "Characters/".
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "reskit/archive/CachedAssetManager.h"

namespace eng {
class Template;
}

class CharacterAssetManager : public Singleton<CharacterAssetManager>,
                              public CachedAssetManager<std::shared_ptr<const eng::Template>> {
  friend class Singleton<CharacterAssetManager>;

 public:
  // Compared with case: a name starting "Characters/" keeps that part and is looked up below the
  // folder.
  std::string BasePath() const override { return "characters/"; }

 protected:
  std::vector<std::string> PreloadFolders() const override { return {"Characters/"}; }
  std::shared_ptr<const eng::Template> FromStore(const std::string& path) const override;
  const char* MissFormat() const override {
    return "Load Charactor error: Not Found Prefab: <color=magenta>[{0}]</color>";
  }

 private:
  CharacterAssetManager() = default;
};

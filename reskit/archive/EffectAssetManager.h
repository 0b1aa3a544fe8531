#pragma once
// Effect templates by name, from the built-in "Effect/".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "reskit/archive/CachedAssetManager.h"

namespace eng {
class Template;
}

class EffectAssetManager : public Singleton<EffectAssetManager>,
                           public CachedAssetManager<std::shared_ptr<const eng::Template>> {
  friend class Singleton<EffectAssetManager>;

 public:
  std::string BasePath() const override { return "effect/"; }
  // Names of sound effects start with this.
  static constexpr const char* SFXPrefix = "sfx_";
  // Preloads the common effects the relative-asset lists name.
  void PreloadCommon(std::function<void(int)> onLoad);

 protected:
  std::vector<std::string> PreloadFolders() const override { return {"Effect/"}; }
  std::shared_ptr<const eng::Template> FromStore(const std::string& path) const override;
  const char* MissFormat() const override {
    return "Load Effect error: Not Found Prefab: <color=magenta>[{0}]</color>";
  }

 private:
  EffectAssetManager() = default;
};

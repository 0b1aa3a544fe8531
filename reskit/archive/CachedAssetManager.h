#pragma once
// What the five asset managers share: names with or without the base path, a cache by name, the
// built-in store's folders tried in order, then each manager's own fallback.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Debuger/GameLog.h"
#include "reskit/archive/IAssetManager.h"

template <class T>
class CachedAssetManager : public IAssetManager<T> {
 public:
  std::map<std::string, T> mLoadedAssets;

  void Preload(const std::vector<std::string>& resList, std::function<void(int index)> onLoad) override {
    for (std::size_t i = 0; i < resList.size(); ++i) {
      const int index = static_cast<int>(i);
      const std::string name = Normalise(resList[i]);
      if (mLoadedAssets.count(name)) {
        if (onLoad) onLoad(index);
        continue;
      }
      if (T asset = FromFolders(name, PreloadFolders())) {
        mLoadedAssets[name] = std::move(asset);
        if (onLoad) onLoad(index);
        continue;
      }
      LoadFallback(name, index, onLoad);
    }
  }

  T Load(const std::string& assetName) override {
    const std::string name = Normalise(assetName);
    if (const auto found = mLoadedAssets.find(name); found != mLoadedAssets.end()) return found->second;
    if (T asset = FromFolders(name, LoadFolders())) return mLoadedAssets[name] = std::move(asset);
    GameLog::Debug(MissFormat(), name);
    return T();
  }

  void UnloadAll() override { mLoadedAssets.clear(); }

 protected:
  // The name without the base path (and, for some managers, with an extension added).
  virtual std::string Normalise(const std::string& name) const {
    const std::string base = this->BasePath();
    return name.compare(0, base.size(), base) == 0 ? name.substr(base.size()) : name;
  }
  virtual std::vector<std::string> PreloadFolders() const = 0;
  virtual std::vector<std::string> LoadFolders() const { return PreloadFolders(); }
  // One asset from the built-in store at folder + name; empty when missing.
  virtual T FromStore(const std::string& path) const = 0;
  // Asked when no folder has the name; answers onLoad(index) or onLoad(-1).
  virtual void LoadFallback(const std::string& /*name*/, int /*index*/,
                            const std::function<void(int)>& onLoad) {
    if (onLoad) onLoad(-1);
  }
  // The debug line of a load that finds nothing, with "{0}" for the name.
  virtual const char* MissFormat() const = 0;

  T FromFolders(const std::string& name, const std::vector<std::string>& folders) const {
    for (const std::string& folder : folders)
      if (T asset = FromStore(folder + name)) return asset;
    return T();
  }
};

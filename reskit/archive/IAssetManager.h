#pragma once
// The asset managers' common shape: preload by name, then answer loads from the cache.
#include <functional>
#include <string>
#include <vector>

template <class T>
class IAssetManager {
 public:
  virtual ~IAssetManager() = default;
  // The prefix names may carry ("sounds/"); it is dropped before anything is looked up.
  virtual std::string BasePath() const = 0;
  // Loads each name; onLoad hears the index of every name that loaded, -1 for one that did not.
  virtual void Preload(const std::vector<std::string>& resList, std::function<void(int index)> onLoad) = 0;
  virtual T Load(const std::string& assetName) = 0;
  virtual void UnloadAll() = 0;
};

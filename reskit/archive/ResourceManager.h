#pragma once
// The registry of loaded asset archives (not the game's loader of the same name): archives of
// group "game-117" by lower-cased path, loaded once and kept until unloaded.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "reskit/AssetBundle.h"
#include "reskit/LoadCallbacks.h"

namespace Vantrel {

class ResourceManager {
 public:
  using OnBundle = std::function<void(AssetBundlePtr bundle)>;

  static inline std::map<std::string, std::vector<OnBundle>> mLoadingAssetBundles;
  static inline std::mutex syncRoot;
  static inline std::map<std::string, AssetBundlePtr> mDontUnloadAssetBundles;
  static inline std::map<std::string, AssetBundlePtr> mLoadedAssetBundles;
  static inline std::map<std::string, std::vector<std::string>> mDependencies;

  // A registered archive answers at once. A path already loading answers with that load, so every
  // caller hears the result; otherwise the archive is read through the kit.
  static void LoadAssetBundleAsync(const std::string& assetBundlePath, OnBundle onLoad,
                                   ProgressCallback onProgress, bool dontUnload);
  static void LoadAssetBundleAsync(const std::string& path, OnBundle onLoad, ProgressCallback onProgress) {
    LoadAssetBundleAsync(path, std::move(onLoad), std::move(onProgress), false);
  }
  static void LoadAssetBundle(const std::string& path, OnBundle onLoad) {
    LoadAssetBundleAsync(path, std::move(onLoad), nullptr, false);
  }
  static void LoadAssetBundle(const std::string& path, OnBundle onLoad, bool dontUnload) {
    LoadAssetBundleAsync(path, std::move(onLoad), nullptr, dontUnload);
  }
  // The archive, then the named asset's bytes; none when either is missing.
  static void LoadAssetAsync(const std::string& assetBundlePath, const std::string& assetName,
                             std::function<void(std::optional<std::string> bytes)> onLoad);
  // An archive of a group, read through the kit and not registered.
  static void LoadAssetAsync(const std::string& group, const std::string& path, const std::string& resName,
                             BundleCallback onLoad, ProgressCallback onProgress);
  // The named asset of a registered archive; none (logged) when the archive is not registered.
  static std::optional<std::string> LoadAsset(const std::string& abPath, const std::string& assetName);
  static AssetBundlePtr GetLoadedAssetBundle(const std::string& path);
  // Null when the archive or one of its dependencies is not registered.
  static AssetBundlePtr GetAssetBundleInfo(const std::string& path);
  static void UnloadAssetBundle(const std::string& path, bool unloadAllLoadedObjects);
  // Every archive not kept with dontUnload.
  static void UnloadAllAssetBunblde();
  static bool SaveToCache(const std::string& path, const std::string& data);

  // Forgets everything (tests).
  static void ResetForTest();

 private:
  static std::string Key(const std::string& path);
};

}  // namespace Vantrel

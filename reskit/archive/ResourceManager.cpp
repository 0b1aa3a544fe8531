/*
 * Keeps a static registry of asset archives, keyed by lower-cased path, and joins simultaneous
 * requests for one path into a single read. A request is answered from the loaded map, queued
 * behind a running load, or handed to the kit, whose answer fills the map and then calls the
 * waiting callbacks. The synchronous getters look in that map and never start a load, so a load
 * has to finish before they can succeed. The group overload of LoadAssetAsync bypasses the
 * registry.
 */
#include "reskit/archive/ResourceManager.h"

#include <algorithm>
#include <cctype>

#include "Debuger/GameLog.h"
#include "core/Const.h"
#include "reskit/ResmgrNative.h"

namespace Vantrel {

std::string ResourceManager::Key(const std::string& path) {
  std::string key = path;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

void ResourceManager::LoadAssetBundleAsync(const std::string& assetBundlePath, OnBundle onLoad,
                                           ProgressCallback onProgress, bool dontUnload) {
  const std::string path = Key(assetBundlePath);
  // A registered archive is answered inside this call, so the callback may run before the caller's
  // next statement.
  if (const auto found = mLoadedAssetBundles.find(path); found != mLoadedAssetBundles.end()) {
    if (onLoad) onLoad(found->second);
    return;
  }
  // Later callers join the running load; the first caller's progress callback and dontUnload are
  // the ones it uses.
  if (const auto loading = mLoadingAssetBundles.find(path); loading != mLoadingAssetBundles.end()) {
    loading->second.push_back(std::move(onLoad));
    return;
  }
  // The queue entry must exist before the kit is called, since the answer takes its callbacks from
  // it.
  mLoadingAssetBundles[path].push_back(std::move(onLoad));
  ResmgrNative::Instance()->LoadAssetBundleAsync(
      std::string(Const::RES_GROUP), path, path,
      [path, dontUnload](AssetBundlePtr bundle, const std::string&) {
        // The queue is moved out and its entry erased before the callbacks run, so one that
        // requests this path again doesn't add to the list being walked. After a failure nothing
        // is registered: the waiting callers get null and the next request reads again.
        std::vector<OnBundle> waiting = std::move(mLoadingAssetBundles[path]);
        mLoadingAssetBundles.erase(path);
        if (bundle) {
          mLoadedAssetBundles[path] = bundle;
          if (dontUnload) mDontUnloadAssetBundles[path] = bundle;
        }
        for (OnBundle& callback : waiting)
          if (callback) callback(bundle);
      },
      std::move(onProgress));
}

void ResourceManager::LoadAssetAsync(const std::string& assetBundlePath, const std::string& assetName,
                                     std::function<void(std::optional<std::string>)> onLoad) {
  LoadAssetBundleAsync(
      assetBundlePath,
      [assetName, onLoad = std::move(onLoad)](AssetBundlePtr bundle) {
        onLoad(bundle ? bundle->LoadAssetBytes(assetName) : std::nullopt);
      },
      nullptr, false);
}

void ResourceManager::LoadAssetAsync(const std::string& group, const std::string& path,
                                     const std::string& resName, BundleCallback onLoad,
                                     ProgressCallback onProgress) {
  (void)resName;
  // The path goes to the kit as given, without lower-casing, and a repeated call asks the kit
  // again.
  ResmgrNative::Instance()->LoadAssetBundleAsync(
      group, path, "",
      [path, onLoad = std::move(onLoad)](AssetBundlePtr bundle, const std::string& tag) {
        GameLog::Debug("(ResmgrNative)加载资源 {0} 完成", path);
        onLoad(std::move(bundle), tag);
      },
      std::move(onProgress));
}

std::optional<std::string> ResourceManager::LoadAsset(const std::string& abPath,
                                                      const std::string& assetName) {
  const auto found = mLoadedAssetBundles.find(Key(abPath));
  if (found == mLoadedAssetBundles.end()) {
    GameLog::Error("Fail to load asset from resouse manager, {0}-{1}", abPath, assetName);
    return std::nullopt;
  }
  return found->second->LoadAssetBytes(assetName);
}

AssetBundlePtr ResourceManager::GetLoadedAssetBundle(const std::string& path) {
  const auto found = mLoadedAssetBundles.find(Key(path));
  if (found != mLoadedAssetBundles.end()) return found->second;
  GameLog::Error("Fail to load bundle, {0}", path);
  return nullptr;
}

AssetBundlePtr ResourceManager::GetAssetBundleInfo(const std::string& path) {
  const std::string key = Key(path);
  const auto found = mLoadedAssetBundles.find(key);
  if (found == mLoadedAssetBundles.end()) return nullptr;
  // Dependencies are checked one level deep, and an archive with no entry in mDependencies counts
  // as complete.
  if (const auto deps = mDependencies.find(key); deps != mDependencies.end())
    for (const std::string& dependency : deps->second)
      if (!mLoadedAssetBundles.count(Key(dependency))) return nullptr;
  return found->second;
}

void ResourceManager::UnloadAssetBundle(const std::string& path, bool unloadAllLoadedObjects) {
  const std::string key = Key(path);
  const auto found = mLoadedAssetBundles.find(key);
  if (found == mLoadedAssetBundles.end()) return;
  found->second->Unload(unloadAllLoadedObjects);
  mLoadedAssetBundles.erase(found);
  // An explicit unload also applies to a kept archive. Dropping its mark lets a later load without
  // dontUnload be swept by UnloadAllAssetBunblde.
  mDontUnloadAssetBundles.erase(key);
  GameLog::Debug("AssetBundle [" + path + "] has been unloaded successfully，unloadAllLoadedObjects = " +
                 (unloadAllLoadedObjects ? "True" : "False"));
}

void ResourceManager::UnloadAllAssetBunblde() {
  for (auto it = mLoadedAssetBundles.begin(); it != mLoadedAssetBundles.end();) {
    if (mDontUnloadAssetBundles.count(it->first)) {
      ++it;
      continue;
    }
    it->second->Unload(true);
    // Erasing returns the next iterator, so only the kept branch advances by itself.
    it = mLoadedAssetBundles.erase(it);
  }
}

bool ResourceManager::SaveToCache(const std::string& path, const std::string& data) {
  return ResmgrNative::Instance()->SaveToCache(path, data);
}

void ResourceManager::ResetForTest() {
  // The maps are emptied without calling Unload, and callbacks still queued are dropped
  // unanswered.
  mLoadingAssetBundles.clear();
  mDontUnloadAssetBundles.clear();
  mLoadedAssetBundles.clear();
  mDependencies.clear();
}

}  // namespace Vantrel

/*
 * Reads table texts from the built-in store, or from the configuration group when the fallback is
 * used, and can download a batch of tables. Fallback texts go into mLoadedAssets; a batch download
 * does not touch that map.
 */
#include "reskit/archive/TextAssetManager.h"

#include <memory>

#include "core/Const.h"
#include "engine/kernel/Resources.h"
#include "reskit/ResmgrNative.h"

std::optional<std::string> TextAssetManager::FromStore(const std::string& path) const {
  if (!eng::Resources::Exists(path)) return std::nullopt;
  return eng::Resources::LoadText(path);
}

void TextAssetManager::LoadFallback(const std::string& name, int index,
                                    const std::function<void(int)>& onLoad) {
  Vantrel::ResmgrNative::Instance()->LoadAssetTextAsync(
      Const::RES_GROUP_CONFIG(), KitPath(name), "",
      [this, name, index, onLoad](std::optional<std::string> text, const std::string&) {
        // An empty text counts as a failure: it is not cached and onLoad gets -1.
        const bool loaded = text && !text->empty();
        if (loaded) mLoadedAssets[name] = std::move(text);
        if (onLoad) onLoad(loaded ? index : -1);
      },
      nullptr);
}

void TextAssetManager::UpdateFiles(const std::vector<std::string>& names) {
  struct Pending {
    std::size_t left;
    std::string failed;
  };
  // The callbacks share this counter, which outlives the call. With three names, the third answer
  // brings left to 0 and logs failures as "a,b". An empty list starts nothing and logs nothing.
  auto pending = std::make_shared<Pending>(Pending{names.size(), ""});
  for (const std::string& name : names) {
    Vantrel::ResmgrNative::Instance()->Download(
        Const::RES_GROUP_CONFIG(), KitPath(name),
        [pending, name](const Vantrel::ResInfoPtr&, const std::optional<std::string>& error) {
          if (error) pending->failed += (pending->failed.empty() ? "" : ",") + name;
          if (--pending->left == 0 && !pending->failed.empty())
            GameLog::Error("Down Load Files  " + pending->failed);
        },
        nullptr);
  }
}

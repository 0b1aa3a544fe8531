#pragma once
// Table texts by name: the built-in "Tables/" first, then the configuration group's copy.
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "reskit/archive/CachedAssetManager.h"

class TextAssetManager : public Singleton<TextAssetManager>,
                         public CachedAssetManager<std::optional<std::string>> {
  friend class Singleton<TextAssetManager>;

 public:
  std::string BasePath() const override { return "tables/"; }
  // Downloads the tables from the server; the ones that fail are logged together once all answered.
  void UpdateFiles(const std::vector<std::string>& names);

 protected:
  std::vector<std::string> PreloadFolders() const override { return {"Tables/"}; }
  std::optional<std::string> FromStore(const std::string& path) const override;
  void LoadFallback(const std::string& name, int index, const std::function<void(int)>& onLoad) override;
  const char* MissFormat() const override {
    return "Load Table error: Not Found Text: <color=magenta>[{0}]</color>";
  }

 private:
  TextAssetManager() = default;
  static std::string KitPath(const std::string& name) { return "Tables/" + name + ".txt"; }
};

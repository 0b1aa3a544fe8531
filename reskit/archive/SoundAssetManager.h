#pragma once
// Sound clips by name: the built-in sound folders first, then archive "sounds/" + name of group
// "music". Also the clip of an imported song.
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "reskit/archive/CachedAssetManager.h"

namespace eng {
class AudioClip;
}

class SoundAssetManager : public Singleton<SoundAssetManager>,
                          public CachedAssetManager<std::shared_ptr<eng::AudioClip>> {
  friend class Singleton<SoundAssetManager>;

 public:
  std::string BasePath() const override { return "sounds/"; }
  // The kit's group "music" lists the sound's archive.
  bool CheckFileExist(const std::string& name) const;
  // Preloads the names whose archive the kit's group "music" does not list.
  void Predown(const std::vector<std::string>& names, std::function<void(int)> onLoad);
  // Loads the clip of an MP3 file (a path or a "file://" address) into AudioDIY, then onFinish,
  // from the kit's pump.
  void LoadDIYAsync(const std::string& audioPath, std::function<void()> onFinish);
  std::shared_ptr<eng::AudioClip> LoadDIY() const { return AudioDIY; }
  void PreLoadDIY() {}
  // Releases the clips; those whose name begins with "bgm" were kept by the original's archives
  // and are dropped here too, since nothing else holds them.
  void UnloadAll() override;

  // The clips by name are mLoadedAssets.
  std::shared_ptr<eng::AudioClip> AudioDIY;

 protected:
  std::vector<std::string> PreloadFolders() const override;
  std::vector<std::string> LoadFolders() const override;
  std::shared_ptr<eng::AudioClip> FromStore(const std::string& path) const override;
  void LoadFallback(const std::string& name, int index, const std::function<void(int)>& onLoad) override;
  const char* MissFormat() const override {
    return "Fail load sound prefab from assetbundle: <color=orange>[{0}]</color>";
  }

 private:
  SoundAssetManager() = default;
};

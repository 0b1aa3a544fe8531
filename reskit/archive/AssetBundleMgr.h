#pragma once
// Assets of the two archives shipped beside the content ("AssetBundle/songs" and "AssetBundle/fx"),
// read from disk at each request.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "reskit/AssetBundle.h"
#include "reskit/archive/AssetBundleType.h"

namespace eng {
class AudioClip;
}

class AssetBundleMgr : public MonoSingleton<AssetBundleMgr> {
  ENG_COMPONENT(AssetBundleMgr)

 public:
  // The shipped data folder + "/AssetBundle".
  std::filesystem::path assetBundlePath() const;
  // Kept empty: every request reads its archive again.
  std::map<std::string, Vantrel::AssetBundlePtr> loadedAssetBundle;

  // The asset's bytes; none for a missing archive or asset.
  std::optional<std::string> GetAssetBytes(AssetBundleType type, const std::string& loadpath) const;
  // The asset as a clip (music streams from a file kept in the cache).
  std::shared_ptr<eng::AudioClip> GetAudioClip(AssetBundleType type, const std::string& loadpath) const;

 private:
  Vantrel::AssetBundlePtr Open(AssetBundleType type) const;
};

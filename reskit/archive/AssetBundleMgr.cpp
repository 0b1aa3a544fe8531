/*
 * Maps an archive type to its file, opens that archive anew for the request and takes one asset
 * from it. Both getters go through Open and answer empty when it yields no archive.
 */
#include "reskit/archive/AssetBundleMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/kernel/Application.h"
#include "reskit/ResmgrNative.h"

namespace {

const char* FileOf(AssetBundleType type) {
  switch (type) {
    case AssetBundleType::MusicBGM:
      return "songs";
    case AssetBundleType::MuiscFx:
      return "fx";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; Open turns it into a
  // null archive without touching the disk.
  return nullptr;
}

}  // namespace

std::filesystem::path AssetBundleMgr::assetBundlePath() const {
  return eng::Application::contentPath() / "AssetBundle";
}

Vantrel::AssetBundlePtr AssetBundleMgr::Open(AssetBundleType type) const {
  const char* file = FileOf(type);
  if (!file) return nullptr;
  return Vantrel::AssetBundle::LoadFromFile(assetBundlePath() / file);
}

std::optional<std::string> AssetBundleMgr::GetAssetBytes(AssetBundleType type,
                                                         const std::string& loadpath) const {
  const Vantrel::AssetBundlePtr bundle = Open(type);
  return bundle ? bundle->LoadAssetBytes(loadpath) : std::nullopt;
}

std::shared_ptr<eng::AudioClip> AssetBundleMgr::GetAudioClip(AssetBundleType type,
                                                             const std::string& loadpath) const {
  const Vantrel::AssetBundlePtr bundle = Open(type);
  if (!bundle) return nullptr;
  // The second argument is the ".bundles" folder under the kit's cache folder, so the kit's
  // cacheurl must be set before a clip is requested.
  return bundle->LoadAudioClip(
      loadpath, std::filesystem::path(Vantrel::ResmgrNative::Instance()->cacheurl) / ".bundles");
}

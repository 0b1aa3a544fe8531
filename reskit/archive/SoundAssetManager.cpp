/*
 * Supplies the sound-specific steps of the cached asset manager: which folders to try, how to open
 * a built-in clip, and how to fetch one from an archive. Clips from archives go into mLoadedAssets
 * under the requested name, and the index callback reports the result. An imported song takes a
 * separate path through the kit and lives in AudioDIY, outside that map.
 */
#include "reskit/archive/SoundAssetManager.h"

#include "core/Const.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Resources.h"
#include "reskit/KitFiles.h"
#include "reskit/ResmgrNative.h"

std::vector<std::string> SoundAssetManager::PreloadFolders() const {
  return {"Sounds/SoundFX/", "Sounds/SoundUI/", "Sounds/Songs/"};
}

// "Music/" is searched here but is not among the preload folders.
std::vector<std::string> SoundAssetManager::LoadFolders() const {
  return {"Sounds/SoundFX/", "Sounds/Songs/", "Sounds/SoundUI/", "Music/"};
}

std::shared_ptr<eng::AudioClip> SoundAssetManager::FromStore(const std::string& path) const {
  if (!eng::Resources::Exists(path)) return nullptr;
  const std::filesystem::path file = eng::Resources::FindFile(path, {".mp3", ".ogg", ".wav"});
  // A path can exist in the store without a file of these three extensions; that also counts as a
  // miss.
  if (file.empty()) return nullptr;
  // Songs stream from their files; short sounds are decoded once.
  const bool song = path.find("Songs/") != std::string::npos || path.rfind("Music/", 0) == 0;
  // "Sounds/Songs/a" and "Music/a" stream, while "Sounds/SoundFX/a" is decoded into memory.
  // "Music/" counts only at the start of the path.
  return eng::AudioClip::Load(file.string(), song ? eng::ClipLoad::Stream : eng::ClipLoad::DecodeInMemory);
}

// Answers onLoad with the given index on success and -1 when the archive or its clip is missing.
void SoundAssetManager::LoadFallback(const std::string& name, int index,
                                     const std::function<void(int)>& onLoad) {
  const std::string group(Const::RES_GROUP1);
  const std::string archive = BasePath() + name;
  Vantrel::ResmgrNative::Instance()->LoadAssetBundleAsync(
      group, archive, "",
      [this, name, index, onLoad, group, archive](Vantrel::AssetBundlePtr bundle, const std::string&) {
        if (!bundle) {
          GameLog::Error("Load Sound error: Not Found bundle: <color=magenta>[{0}-{1}]</color>", group,
                         archive);
          if (onLoad) onLoad(-1);
          return;
        }
        // The archive is found by the full name but the clip by its stem: "a/b.mp3" reads archive
        // "sounds/a/b.mp3" and asks it for "b".
        std::shared_ptr<eng::AudioClip> clip = bundle->LoadAudioClip(
            std::filesystem::path(name).stem().string(),
            std::filesystem::path(Vantrel::ResmgrNative::Instance()->cacheurl) / ".bundles");
        // Unloading before the clip is checked releases the archive on both outcomes.
        bundle->Unload(false);
        if (!clip) {
          GameLog::Error("Load Sound error: Not Found in bundle: <color=magenta>[{0}-{1}]</color>", group,
                         archive);
          if (onLoad) onLoad(-1);
          return;
        }
        GameLog::Debug("Load Sound Success: bundle: <color=magenta>[{0}-{1}]</color>", group, archive);
        mLoadedAssets[name] = std::move(clip);
        if (onLoad) onLoad(index);
      },
      nullptr);
}

bool SoundAssetManager::CheckFileExist(const std::string& name) const {
  return Vantrel::ResmgrNative::Instance()->CheckFileExist(std::string(Const::RES_GROUP1),
                                                           BasePath() + Normalise(name));
}

void SoundAssetManager::Predown(const std::vector<std::string>& names, std::function<void(int)> onLoad) {
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (!Vantrel::ResmgrNative::Instance()->CheckResInfoExist(std::string(Const::RES_GROUP1),
                                                              BasePath() + Normalise(name)))
      missing.push_back(name);
  // The check uses normalised names, but Preload receives them as the caller wrote them.
  Preload(missing, std::move(onLoad));
}

void SoundAssetManager::LoadDIYAsync(const std::string& audioPath, std::function<void()> onFinish) {
  const std::string address = Vantrel::KitFiles::IsFileAddress(audioPath) ? audioPath : "file://" + audioPath;
  Vantrel::ResmgrNative::Instance()->Load(
      address, audioPath, "",
      [this, onFinish = std::move(onFinish)](Vantrel::KitRequest& request, const std::string&) {
        // onFinish carries no result, so the caller has to look at LoadDIY() for the outcome.
        AudioDIY = request.audioClip();
        if (onFinish) onFinish();
      },
      nullptr, false);
}

void SoundAssetManager::UnloadAll() {
  // This drops the manager's references; a clip shared elsewhere lives on, and AudioDIY is
  // untouched.
  mLoadedAssets.clear();
}

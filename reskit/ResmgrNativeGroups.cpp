// The kit's operations on files by group: lookups, downloads and loads (part of ResmgrNative).
#include <algorithm>

#include "Debuger/GameLog.h"
#include "core/Const.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Resources.h"
#include "reskit/KitFiles.h"
#include "reskit/ResmgrNative.h"
#include "reskit/SafePath.h"
#include "reskit/archive/FrameTaskAssetBundle.h"
#include "reskit/archive/FrameTaskBytes.h"

namespace Vantrel {
namespace {

constexpr std::size_t kExtensionLength = 4;  // ".mp3"

bool IsThumbnailCache(const std::string& fileName) {
  return fileName == "Thumbs.db" || fileName == "thumbs.db";
}

}  // namespace

// ---- lookups ----

VerInfoPtr ResmgrNative::GetVerInfo(const std::string& group) const {
  // verLocal is null until BeginInit creates it, so a lookup before start-up answers null, and the
  // group checks built on this one answer false.
  if (!verLocal) return nullptr;
  const VerInfoPtr* info = verLocal->groups.Find(group);
  return info ? *info : nullptr;
}

// Looks up the group first and the path inside it second. Null covers both misses, so a caller
// that must tell an unknown group from an unlisted path has to ask CheckGroupExist as well.
ResInfoPtr ResmgrNative::GetResInfo(const std::string& group, const std::string& path) const {
  const VerInfoPtr info = GetVerInfo(group);
  if (!info) return nullptr;
  const ResInfoPtr* entry = info->listfiles.Find(path);
  return entry ? *entry : nullptr;
}

bool ResmgrNative::CheckGroupExist(const std::string& group) const {
  return GetVerInfo(group) != nullptr;
}

bool ResmgrNative::CheckResInfoExist(const std::string& group, const std::string& path) const {
  return GetResInfo(group, path) != nullptr;
}

// An entry alone is not enough: one that Download has just added has the state ResState_UseRemote,
// so this stays false until that state changes.
bool ResmgrNative::CheckFileExist(const std::string& group, const std::string& path) const {
  const ResInfoPtr entry = GetResInfo(group, path);
  return entry && entry->state != ResState_UseRemote;
}

// Asks the disk and not the version lists, so it can be true for a file that no group lists. Both
// name checks come before the join, which keeps a refused name from ever becoming part of a path
// under cacheurl.
bool ResmgrNative::CheckFileExistCache(const std::string& group, const std::string& path) const {
  return IsSafeGroupName(group) && IsSafeRelativePath(path) &&
         KitFiles::Exists(cacheurl + "/" + group + "/" + path);
}

bool ResmgrNative::CheckNoteResources(const std::string& noteName) const {
  // The name is cut at the first ".txt": "abc.txt" asks for "Notes/abc". Without that ending find
  // gives npos, and substr then keeps the whole name.
  return eng::Resources::Exists("Notes/" + noteName.substr(0, noteName.find(".txt")));
}

std::vector<ResInfoPtr> ResmgrNative::GetNeedDownloadRes(const std::vector<std::string>& names) const {
  std::vector<ResInfoPtr> marked;
  for (const std::string& group : names) {
    const VerInfoPtr info = GetVerInfo(group);
    if (!info) {
      eng::Log::Warning("指定的Group:" + group + " 不存在于版本库中");
      // An unknown group is logged and skipped, so the remaining groups still add their entries. A
      // group named twice adds its entries twice.
      continue;
    }
    for (const auto& [name, entry] : info->listfiles) {
      GameLog::Debug("{0} {1} {2}", entry->FileName, ResStateName(entry->state), entry->needupdate);
      // Tested before the mark, so a thumbnail cache file stays out even when needupdate is set.
      if (IsThumbnailCache(entry->FileName)) continue;
      if (entry->needupdate) marked.push_back(entry);
    }
  }
  return marked;
}

// ---- downloads ----

void ResmgrNative::Download(const std::string& group, const std::string& path, DownCallback onDown,
                            ProgressCallback onProgress) {
  GameLog::Debug("(ResmgrNative )  Add ResInfo  {0} Path {1} ", group, path);
  const VerInfoPtr info = GetVerInfo(group);
  // Holds the reason for a refusal. The path is judged first, so an unsafe path in an unknown
  // group is reported as unsafe.
  std::optional<std::string> refused;
  if (!IsSafeRelativePath(path)) {
    refused = "unsafe path \"" + path + "\"";
    eng::Log::Error("(ResmgrNative) refused to download " + *refused + " of group " + group);
  } else if (!info) {
    refused = "指定的Group:" + group + " 不存在于版本库中";
  }
  if (refused) {
    // The refusal is answered before Download returns, so the caller must be ready for onDown
    // during its own call. The entry is null here, and onDown may be empty.
    if (onDown) onDown(nullptr, refused);
    return;
  }
  ResInfoPtr entry = GetResInfo(group, path);
  if (!entry) {
    entry = std::make_shared<ResInfo>(group, path, "", 0);
    // Marks the new entry as having no copy on the device, which makes CheckFileExist answer false
    // for it while the download is pending.
    entry->state = ResState_UseRemote;
    // The entry joins the list before the transfer starts, and nothing here removes it if that
    // fails. A second call for the same path therefore finds it and does not raise groupfilecount
    // again.
    info->listfiles.Set(path, entry);
    ++info->groupfilecount;
  }
  entry->Download(std::move(onDown), std::move(onProgress), true);
}

// Shared path of the loads that may download. An unknown group fails at once, a file with a copy
// is read at once, and anything else goes through Download first. read and fail are called without
// a test, so both must be set.
void ResmgrNative::WithAvailableFile(const std::string& group, const std::string& path,
                                     ProgressCallback onProgress, std::function<void(const ResInfoPtr&)> read,
                                     std::function<void()> fail) {
  if (!CheckGroupExist(group)) {
    fail();
    return;
  }
  if (CheckFileExist(group, path)) {
    // CheckFileExist has just proved that the entry is there, so the result is not null. No
    // progress is reported on this path.
    read(GetResInfo(group, path));
    return;
  }
  // The path is not checked here: Download refuses an unsafe one with an error and a null entry,
  // which ends in fail.
  Download(
      group, path,
      [read = std::move(read), fail = std::move(fail)](const ResInfoPtr& entry,
                                                       const std::optional<std::string>& error) {
        // read uses the entry without a test, so a null entry has to go to fail even if no error
        // came with it.
        if (error || !entry)
          fail();
        else
          read(entry);
      },
      std::move(onProgress));
}

// ---- loads with download ----

void ResmgrNative::LoadAssetTextAsync(const std::string& group, const std::string& path,
                                      const std::string& tag, TextCallback onLoad,
                                      ProgressCallback onProgress) {
  // onLoad is copied into both lambdas because it is not known yet which one will run. Moving it
  // into one would leave the other with an empty callback.
  WithAvailableFile(
      group, path, std::move(onProgress),
      [tag, onLoad](const ResInfoPtr& entry) { entry->BeginLoadTextAsset(tag, onLoad); },
      [tag, onLoad] { onLoad(std::nullopt, tag); });
}

void ResmgrNative::LoadAssetDataAsync(const std::string& group, const std::string& path,
                                      const std::string& tag, BytesCallback onLoad,
                                      ProgressCallback onProgress) {
  WithAvailableFile(
      group, path, std::move(onProgress),
      [tag, onLoad](const ResInfoPtr& entry) { entry->BeginLoadAssetData(tag, onLoad); },
      [tag, onLoad] { onLoad(std::nullopt, tag); });
}

void ResmgrNative::LoadAssetBundleAsync(const std::string& group, const std::string& path,
                                        const std::string& tag, BundleCallback onLoad,
                                        ProgressCallback onProgress) {
  const std::string fallback(Const::RES_GROUP);
  // The group's own copy comes first, then the copy in the fallback group, then a download. An
  // unknown group skips the fallback and fails below, even if the fallback group has the file.
  if (CheckGroupExist(group) && !CheckFileExist(group, path) && CheckFileExist(fallback, path)) {
    GetResInfo(fallback, path)->BeginLoadAssetBundle(tag, std::move(onLoad));
    return;
  }
  WithAvailableFile(
      group, path, std::move(onProgress),
      [tag, onLoad](const ResInfoPtr& entry) { entry->BeginLoadAssetBundle(tag, onLoad); },
      [tag, onLoad] {
        GameLog::Error("assetBundle加载失败:{0} - {1}", tag, "not available");
        onLoad(nullptr, tag);
      });
}

void ResmgrNative::LoadAssetAudioAsync(const std::string& group, const std::string& path,
                                       const std::string& tag, AudioCallback onLoad,
                                       ProgressCallback onProgress) {
  // The path must be longer than the extension: ".mp3" alone would leave an empty name, and a
  // shorter path would wrap the unsigned subtraction. "abc.mp3" has 7 characters, keeps 3 and
  // gives "Music/abc".
  if (path.size() > kExtensionLength) {
    const std::string builtin = "Music/" + path.substr(0, path.size() - kExtensionLength);
    const std::filesystem::path file = eng::Resources::Exists(builtin)
                                           ? eng::Resources::FindFile(builtin, {".mp3", ".ogg", ".wav"})
                                           : std::filesystem::path();
    if (!file.empty()) {
      // A built-in file that gives no clip is no failure yet: control falls through to the group's
      // own file.
      if (std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::Load(file.string(), eng::ClipLoad::Stream)) {
        onLoad(std::move(clip), "");
        return;
      }
    }
  }
  (void)tag;  // the audio reads answer with the path as their tag
  // Taken before the request, because the download changes what CheckFileExist answers. Inside the
  // read callback, false therefore means that the file had to be downloaded first.
  const bool listed = CheckFileExist(group, path);
  WithAvailableFile(
      group, path, std::move(onProgress),
      [this, path, onLoad, listed](const ResInfoPtr& entry) {
        // The event goes out only for a song that was just downloaded while a preview is being
        // prepared. It is sent before the clip is read, so it tells of the download and not of a
        // playable clip.
        if (!listed && sinks.IsPreparingPreview())
          sinks.SendSongEvent("song_load_success", sinks.LoadingSongId());
        entry->BeginLoadAssetAudio(path, onLoad);
      },
      [path, onLoad] { onLoad(nullptr, path); });
}

void ResmgrNative::LoadAssetImageAsync(const std::string& group, const std::string& path,
                                       const std::string& tag, TextureCallback onLoad,
                                       ProgressCallback /*onProgress*/) {
  (void)tag;
  // The progress callback is dropped, so an image download reports no progress. Both outcomes
  // carry the path as their tag, not the caller's tag.
  WithAvailableFile(
      group, path, nullptr,
      [path, onLoad](const ResInfoPtr& entry) { entry->BeginLoadAssetImage(path, onLoad); },
      [path, onLoad] { onLoad(nullptr, path); });
}

// ---- loads without download ----

void ResmgrNative::LoadTextAsset(const std::string& group, const std::string& path, const std::string& tag,
                                 TextCallback onLoad) {
  // A file without a copy answers an empty string here, while LoadAssetTextAsync answers nullopt
  // on failure. A caller of this one cannot tell a missing file from an empty one by the text.
  if (CheckFileExist(group, path))
    GetResInfo(group, path)->BeginLoadTextAsset(tag, std::move(onLoad));
  else
    onLoad(std::string(), tag);
}

void ResmgrNative::LoadAssetData(const std::string& group, const std::string& path, const std::string& tag,
                                 BytesCallback onLoad) {
  if (CheckFileExist(group, path))
    GetResInfo(group, path)->BeginLoadAssetData(tag, std::move(onLoad));
  else
    onLoad(std::nullopt, tag);
}

void ResmgrNative::LoadAssetBundle(const std::string& group, const std::string& path, const std::string& tag,
                                   BundleCallback onLoad) {
  // Only the named group is asked: the fallback group that LoadAssetBundleAsync tries plays no
  // part here.
  if (CheckFileExist(group, path))
    GetResInfo(group, path)->BeginLoadAssetBundle(tag, std::move(onLoad));
  else
    onLoad(nullptr, tag);
}

void ResmgrNative::LoadBytesFromCache(const std::string& path, const std::string& tag, BytesCallback onLoad) {
  // No group or version entry is involved: the task goes by the path alone, and the kit owns it
  // from here on.
  AddFrameTask(std::make_unique<FrameTaskBytes>(path, tag, std::move(onLoad)));
}

void ResmgrNative::LoadAssetBundleFromCache(const std::string& path, const std::string& tag,
                                            BundleCallback onLoad) {
  AddFrameTask(std::make_unique<FrameTaskAssetBundle>(path, tag, std::move(onLoad)));
}

}  // namespace Vantrel

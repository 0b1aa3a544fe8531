/*
 * Keeps one file's record and moves it between the shipped copy, the cached copy and the download
 * mark. The readers go through QueueRead, which picks the source by the bits of state, and they
 * turn the answer into text, bytes, audio, an image or a bundle. Where a reader finds the copy
 * unusable it marks the entry, and a later Download that succeeds clears the mark through
 * RecordDownload. Requests and lists are reached through the ResmgrNative singleton, and entries
 * must be owned by a shared_ptr because callbacks hold on to them.
 */
#include "reskit/ResInfo.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "reskit/ResmgrNative.h"

namespace Vantrel {

// PathList is declared before name, so it is initialised first and reads name_ before the move
// empties it. Reordering the members would break this.
ResInfo::ResInfo(std::string group_, std::string name_, std::string hash_, int size_)
    : PathList(GetPathList(name_)),
      group(std::move(group_)),
      name(std::move(name_)),
      size(size_),
      hash(std::move(hash_)) {
  FileName = PathList.empty() ? name : PathList.back();
}

// There is at least one part: "" gives one empty part, "Tables\GlobalData.txt" gives "Tables" and
// "GlobalData.txt", and a trailing slash adds an empty last part.
std::vector<std::string> ResInfo::GetPathList(std::string_view name) {
  std::string slashed(name);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = slashed.find('/', start);
    parts.push_back(slashed.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

// A cached file that is marked for download ends in 18 (2 + 16); once downloaded again it ends in
// 2.
std::string ResInfo::ToString() const {
  return name + "|" + hash + "|" + std::to_string(size) + "|" + std::to_string(Code());
}

// Size and digest become those of the bytes that arrived, so the entry describes the cached copy
// even when no list had named it.
void ResInfo::RecordDownload(int downloadedSize, std::string downloadedHash) {
  size = downloadedSize;
  hash = std::move(downloadedHash);
  state = ResState_UseDownloaded;
  needupdate = false;
}

// ---- downloading ----

void ResInfo::Download(DownCallback onDown, ProgressCallback onProgress, bool UpdateVerInfo) {
  GameLog::Debug("(ResmgrNative)   Download {0}", name);
  // Set before the request is queued and cleared only by RecordDownload, so a failed or cancelled
  // download leaves the file marked.
  needupdate = true;
  // An entry asked for before any list named it has no digest yet: it takes the body's.
  DownloadCheck check;
  if (!hash.empty()) check = {size, hash};
  // The callback shares ownership, so the entry outlives the request even if its list drops it
  // meanwhile.
  std::shared_ptr<ResInfo> self = shared_from_this();
  ResmgrNative::Instance()->LoadFromRemote(
      GroupPath(), "",
      [self, onDown = std::move(onDown), UpdateVerInfo](KitRequest& request, const std::string&) {
        std::optional<std::string> error;
        // A request can succeed and still bring no bytes; that counts as an error too, and the
        // entry keeps its old size, digest and state.
        if (request.failed())
          error = request.error();
        else if (request.downloadedSize() <= 0)
          error = "下载size==0" + request.url();
        else
          self->RecordDownload(static_cast<int>(request.downloadedSize()), request.downloadedDigest());
        // Saved either way: a file still marked is fetched again after a restart too.
        if (UpdateVerInfo) self->SaveVersionState();
        // Called last, so the callback sees the updated entry and, if asked for, the saved lists.
        if (onDown) onDown(self, error);
      },
      std::move(onProgress), true, std::move(check));
}

void ResInfo::SaveVersionState() const {
  const std::shared_ptr<LocalVersion>& local = ResmgrNative::Instance()->verLocal;
  if (!local) return;
  // A group missing from mGroups has its own list saved before Save runs; for a group already
  // there Save alone is called.
  if (std::find(local->mGroups.begin(), local->mGroups.end(), group) == local->mGroups.end())
    local->SaveGroup(group);
  local->Save();
}

// Code() becomes 19 (3 + 16). State 3 also has the bit of 1 set, so a read before the download
// goes to the shipped folder.
void ResInfo::MarkForDownload() {
  state = ResState_UseRemote;
  needupdate = true;
  if (const std::shared_ptr<LocalVersion>& local = ResmgrNative::Instance()->verLocal)
    local->SaveGroup(group);
}

// ---- reading the current copy ----

template <class F>
bool ResInfo::QueueRead(const char* logPrefix, F&& onAnswer) {
  // False means that nothing was queued and onAnswer will not run, so each caller then answers its
  // own callback. That is why the readers copy onLoad into the lambda instead of moving it.
  ResmgrNative* kit = ResmgrNative::Instance();
  // The queue's tag is dropped here, as the readers carry their own in the lambda.
  auto answer = [onAnswer = std::forward<F>(onAnswer)](KitRequest& request, const std::string&) {
    onAnswer(request);
  };
  // This bit must be tested first: state 3 has both bits and reads the shipped copy, while state 2
  // falls to the cache branch below.
  if (state & ResState_UseLocal) {
    if (logPrefix) GameLog::Debug(std::string(logPrefix) + " Load Asset {0} From Use Local ", name);
    kit->LoadFromStreamingAssets(ShippedPath(), "", std::move(answer));
    return true;
  }
  if (state & ResState_UseDownloaded) {
    if (logPrefix) GameLog::Debug(std::string(logPrefix) + " Load Asset {0} From Use Downloaded", name);
    kit->LoadFromStreamingAssetsCache(GroupPath(), "", std::move(answer));
    return true;
  }
  // Reached when neither bit is set, as with ResState_Error (0). Marking turns the state into 3,
  // so the next read does queue a request.
  GameLog::Error("这个资源不能加载 " + GroupPath());
  MarkForDownload();
  return false;
}

void ResInfo::BeginLoadTextAsset(const std::string& tag, TextCallback onLoad) {
  const std::string t = tag.empty() ? GroupPath() : tag;
  auto self = shared_from_this();
  if (!QueueRead(nullptr, [self, t, onLoad](KitRequest& request) {
        std::string text = request.failed() ? std::string() : request.text();
        // An empty text counts as unusable, just like a failed read.
        if (text.empty()) self->MarkForDownload();
        onLoad(std::move(text), t);
      }))
    onLoad(std::string(), t);
}

// Unlike BeginLoadTextAsset, a failed or empty read does not mark the file, so the callback needs
// no hold on the entry. Only a state without a copy marks it, inside QueueRead.
void ResInfo::BeginLoadString(const std::string& tag, TextCallback onLoad) {
  const std::string t = tag.empty() ? GroupPath() : tag;
  if (!QueueRead(nullptr, [t, onLoad](KitRequest& request) {
        onLoad(request.failed() ? std::string() : request.text(), t);
      }))
    onLoad(std::string(), t);
}

void ResInfo::BeginLoadAssetData(const std::string& tag, BytesCallback onLoad) {
  const std::string t = tag.empty() ? GroupPath() : tag;
  auto self = shared_from_this();
  if (!QueueRead("(ResmgrNative)", [self, t, onLoad](KitRequest& request) {
        // Empty data is treated as a failure, so a caller that receives bytes has at least one.
        if (request.failed() || request.data().empty()) {
          GameLog::Error("(Res) Failed create asset bundle from memory, tag: {0}", t);
          // Marked before the callback runs, so a caller that looks at the entry or starts
          // Download from there finds it in its new state.
          self->MarkForDownload();
          onLoad(std::nullopt, t);
          return;
        }
        onLoad(request.data(), t);
      }))
    onLoad(std::nullopt, t);
}

void ResInfo::BeginLoadAssetAudio(const std::string& tag, AudioCallback onLoad) {
  const std::string t = tag.empty() ? GroupPath() : tag;
  auto self = shared_from_this();
  if (!QueueRead("(Res)", [self, t, onLoad](KitRequest& request) {
        // A request that succeeded but gives no clip takes the same failure path as a failed one.
        std::shared_ptr<eng::AudioClip> clip = request.failed() ? nullptr : request.audioClip();
        if (!clip) {
          GameLog::Error("(Res) Failed create asset Audio, tag: {0}", t);
          self->MarkForDownload();
          onLoad(nullptr, t);
          return;
        }
        GameLog::Debug("(Res) Success create asset Audio, tag: {0}", t);
        onLoad(std::move(clip), t);
      }))
    onLoad(nullptr, t);
}

void ResInfo::BeginLoadAssetImage(const std::string& tag, TextureCallback onLoad) {
  const std::string t = tag.empty() ? GroupPath() : tag;
  auto self = shared_from_this();
  if (!QueueRead("(ResmgrNative)", [self, t, onLoad](KitRequest& request) {
        std::shared_ptr<eng::Texture> texture = request.failed() ? nullptr : request.texture();
        if (!texture) {
          GameLog::Error("(Res) Failed create asset Image, tag: {0}", t);
          self->MarkForDownload();
          onLoad(nullptr, t);
          return;
        }
        GameLog::Debug("(Res) Success create asset Image, tag: {0}", t);
        onLoad(std::move(texture), t);
      }))
    onLoad(nullptr, t);
}

void ResInfo::BeginLoadAssetBundle(const std::string& tag, BundleCallback onLoad) {
  const std::string t = tag.empty() ? GroupPath() : tag;
  auto self = shared_from_this();
  if (!QueueRead("(ResmgrNative)", [self, t, onLoad](KitRequest& request) {
        // The bundle is built from the bytes in memory; data that gives no bundle marks the file,
        // as a failed read does.
        AssetBundlePtr bundle = request.failed() ? nullptr : AssetBundle::LoadFromMemory(request.data(), t);
        if (!bundle) {
          GameLog::Error("(Res) Failed create asset bundle from memory, tag: {0}", t);
          self->MarkForDownload();
          onLoad(nullptr, t);
          return;
        }
        GameLog::Debug("(Res) Success create asset bundle from memory, tag: {0}", t);
        onLoad(std::move(bundle), t);
      }))
    onLoad(nullptr, t);
}

}  // namespace Vantrel

#pragma once
// The resource kit: one queue for every read of a shipped file, a cached file or a file on the
// content server, keyed by address, with at most taskMaxCount running at once and one finished
// request handed back per pump call. Downloads stream into the cache folder and resume.
//
// All of it runs on the main thread; every callback is called from Update (the pump), which two
// components call each frame.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/kernel/Ref.h"
#include "engine/net/Digest.h"
#include "engine/net/HttpClient.h"
#include "reskit/DownTask.h"
#include "reskit/DownTaskRunner.h"
#include "reskit/FrameTask.h"
#include "reskit/KitRequest.h"
#include "reskit/KitSinks.h"
#include "reskit/LoadCallbacks.h"
#include "reskit/LocalVersion.h"
#include "reskit/RemoteVersion.h"
#include "reskit/TaskState.h"

namespace Vantrel {

class ResMgrHost;

class ResmgrNative : public Singleton<ResmgrNative> {
  friend class Singleton<ResmgrNative>;

 public:
  ~ResmgrNative() override;

  // ---- the queue ----
  // A request for an address already queued or running takes over its callbacks (its tag and
  // download flag stay): only the later requester is answered.
  void Load(const std::string& url, const std::string& path, const std::string& tag, OnLoadCallback onLoad,
            OnProgressCallback onProgress, bool remote, DownloadCheck check = {});
  void LoadFromStreamingAssets(const std::string& path, const std::string& tag, OnLoadCallback onLoad);
  void LoadFromStreamingAssetsCache(const std::string& path, const std::string& tag, OnLoadCallback onLoad);
  // The address is remoteurl with "{0}" replaced by the path, lower-cased when it has no file
  // extension and percent-encoded per segment.
  void LoadFromRemote(const std::string& path, const std::string& tag, OnLoadCallback onLoad,
                      OnProgressCallback onProgress, bool download, DownloadCheck check = {});
  std::string RemoteAddress(std::string_view path) const;

  // The pump.
  void Update() override;
  // Runs once, the next time a pump call finds nothing queued or running.
  void WaitForTaskFinish(std::function<void()> finish);
  // Cancels queued requests and running downloads without answering them; reads of shipped and
  // cached files go on. Temporary files stay, so a later request resumes.
  void ClearTask();
  // The request of the first running task whose address contains the text, or null.
  KitRequestPtr GetRunTask(std::string_view runTask) const;
  // Synchronous read under cacheurl; nullopt (logged) when unsafe or unreadable.
  std::optional<std::string> LoadFromCacheDirect(const std::string& path) const;
  // Writes a file under cacheurl; false (logged) when unsafe or unwritable.
  bool SaveToCache(const std::string& path, std::string_view data) const;
  void SetCacheUrl(std::string url) { cacheurl = std::move(url); }
  void AddFrameTask(std::unique_ptr<FrameTask> frameTask);

  int taskCount() const { return static_cast<int>(task.size()); }
  int runnerCount() const { return static_cast<int>(runners.size()); }
  std::string ToString() const;

  // Base64 of the SHA-1 of the bytes: a file's digest in the version lists.
  std::string Digest(std::string_view bytes);
  // Runs fn after that many seconds of game time, on the persistent "ResMgr" object.
  void CallAfter(float seconds, std::function<void()> fn);

  eng::HttpClient& client() { return client_; }

  // ---- start-up ----
  using InitCallback = std::function<void(const std::optional<std::string>& error)>;
  // Reads the shipped and cached state, then (with check) asks the server: onInit runs when the
  // answer is applied, or after 3 s of game time without one, and once more when a late answer is
  // applied. A failed server index is passed on as the error.
  void BeginInit(const std::string& remoteURL, InitCallback onInit, const std::vector<std::string>& groups,
                 int taskMax, bool check);
  // Asks the server and applies its answer, without the local step and without a time limit.
  void InitRemote(InitCallback onInit, const std::vector<std::string>& groups);
  static constexpr float kRemoteWaitSeconds = 3.0f;

  // ---- files by group ----
  bool CheckGroupExist(const std::string& group) const;
  // The group is known and lists the path.
  bool CheckResInfoExist(const std::string& group, const std::string& path) const;
  // Listed, and with a copy on the device (not ResState_UseRemote).
  bool CheckFileExist(const std::string& group, const std::string& path) const;
  VerInfoPtr GetVerInfo(const std::string& group) const;
  ResInfoPtr GetResInfo(const std::string& group, const std::string& path) const;
  bool CheckFileExistCache(const std::string& group, const std::string& path) const;
  // A built-in notes text "Notes/" + the name before ".txt".
  bool CheckNoteResources(const std::string& noteName) const;
  // The entries marked for download, in list order; "Thumbs.db" never.
  std::vector<ResInfoPtr> GetNeedDownloadRes(const std::vector<std::string>& names) const;
  // Downloads a file of a group into the cache, adding an entry for a path the group does not list.
  // An unsafe path or an unknown group is answered at once with an error and a null entry.
  void Download(const std::string& group, const std::string& path, DownCallback onDown,
                ProgressCallback onProgress);

  // Loads that download a file without a usable copy first. Each answers once: at once for an
  // unknown group (or a built-in song clip), otherwise from the pump; a failure answers empty.
  void LoadAssetTextAsync(const std::string& group, const std::string& path, const std::string& tag,
                          TextCallback onLoad, ProgressCallback onProgress);
  void LoadAssetDataAsync(const std::string& group, const std::string& path, const std::string& tag,
                          BytesCallback onLoad, ProgressCallback onProgress);
  // Reads group "game-117"'s copy when only that group has one.
  void LoadAssetBundleAsync(const std::string& group, const std::string& path, const std::string& tag,
                            BundleCallback onLoad, ProgressCallback onProgress);
  // A built-in clip "Music/" + the path without its extension answers at once with the tag "".
  void LoadAssetAudioAsync(const std::string& group, const std::string& path, const std::string& tag,
                           AudioCallback onLoad, ProgressCallback onProgress);
  void LoadAssetImageAsync(const std::string& group, const std::string& path, const std::string& tag,
                           TextureCallback onLoad, ProgressCallback onProgress);
  // Loads of files with a copy on the device only; others answer "" or none.
  void LoadTextAsset(const std::string& group, const std::string& path, const std::string& tag,
                     TextCallback onLoad);
  void LoadAssetData(const std::string& group, const std::string& path, const std::string& tag,
                     BytesCallback onLoad);
  void LoadAssetBundle(const std::string& group, const std::string& path, const std::string& tag,
                       BundleCallback onLoad);
  // Frame tasks that read a file under cacheurl: the bytes, or an archive made of them.
  void LoadBytesFromCache(const std::string& path, const std::string& tag, BytesCallback onLoad);
  void LoadAssetBundleFromCache(const std::string& path, const std::string& tag, BundleCallback onLoad);

  // The shipped data folder as a "file://" address.
  std::string localurl;
  // The content server's address template, "{0}" standing for a path.
  std::string remoteurl;
  // The cache folder: the persistent folder joined with "vercache".
  std::string cacheurl;
  int taskMaxCount = 5;
  bool checkRemote = false;
  // True while nothing is queued or running.
  bool taskFinished = true;
  // The device's version state and the server's, from the start-up step on.
  std::shared_ptr<LocalVersion> verLocal;
  std::shared_ptr<RemoteVersion> verRemote;
  eng::Sha1Hasher sha1;
  TaskState taskState;
  // Outlets to the UI, analytics and run state; empty until those install them.
  KitSinks sinks;
  // Limits of every HTTP request (the low-speed limit ends transfers that stall mid-body).
  eng::HttpOptions httpOptions;
  // Turns PNG/JPG bytes into a texture; installed by whoever owns image decoding.
  TextureDecoder decodeTexture;

 private:
  ResmgrNative();

  // Runs read on the entry once it has a usable copy, downloading it first when needed; answers
  // fail() when the group is unknown, the path unsafe or the download failed.
  void WithAvailableFile(const std::string& group, const std::string& path, ProgressCallback onProgress,
                         std::function<void(const ResInfoPtr&)> read, std::function<void()> fail);

  struct InitStep {
    InitCallback onInit;
    std::vector<std::string> groups;
    bool waitRemote = false;
  };
  void OnInitLocal(const std::shared_ptr<InitStep>& step);

  void StartQueued();
  // Answers at most one finished request, plus any the watchdog gives up on.
  void WalkRunners();
  void HandBack(DownTaskRunner& runner, const char* logFormat);
  void StepFrameTasks();
  void RunIdleCallbacks();
  ResMgrHost* Host();

  std::deque<std::shared_ptr<DownTask>> task;
  std::vector<std::unique_ptr<DownTaskRunner>> runners;
  std::vector<std::unique_ptr<FrameTask>> frametask;
  std::unordered_map<std::string, std::shared_ptr<DownTask>> taskList;
  std::vector<std::function<void()>> TaskFinish;
  eng::HttpClient client_;
  eng::Ref<ResMgrHost> host_;
  std::shared_ptr<InitStep> initStep_;
};

}  // namespace Vantrel

/*
 * Runs the kit's file reads and downloads from one queue that Update pumps. Load files a task
 * under its address, StartQueued turns waiting tasks into runners up to taskMaxCount, and
 * WalkRunners hands finished or given-up ones back through HandBack. taskList spans both stages,
 * waiting and running, so an address is queued once at a time. Frame tasks share the pump but not
 * the queue, and idle callbacks run once no task waits or runs. Callbacks may queue or cancel
 * work, so entries leave the lists before their final callbacks run.
 */
#include "reskit/ResmgrNative.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include "Debuger/GameLog.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "reskit/KitConst.h"
#include "reskit/KitFiles.h"
#include "reskit/KitSettings.h"
#include "reskit/ResMgrHost.h"
#include "reskit/SafePath.h"

namespace Vantrel {
namespace {

constexpr std::string_view kPlaceholder = "{0}";

// Falls back to the path as given when it cannot be made absolute. The normal form is worked out
// from the text alone, without resolving links.
std::string AbsolutePath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

// Only the last segment counts: "v1.2/list" has no extension, "list/a.txt" has one.
bool HasExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return last.find('.') != std::string_view::npos;
}

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Each segment percent-encoded, '/' kept: a name with a blank, '#', '?' or '%' still names the file.
std::string EncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  // The unsigned byte keeps c >> 4 between 0 and 15 even for bytes from 0x80 up. A blank (0x20)
  // becomes "%20".
  for (unsigned char c : path) {
    if (c == '/' || IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// A callback that fails must not take the pump down with it.
template <class F>
void Guarded(const std::string& what, F&& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    eng::Log::Error("(ResmgrNative) callback of " + what + " failed: " + e.what());
  }
}

}  // namespace

// localurl carries its scheme, while cacheurl stays a plain path: the direct cache calls use it as
// a file name, and LoadFromStreamingAssetsCache adds the scheme itself.
ResmgrNative::ResmgrNative()
    : localurl("file://" + AbsolutePath(eng::Application::contentPath())),
      cacheurl(AbsolutePath(eng::Application::persistentDataPath() / KitConst::CACHE_FOLDER)) {
  httpOptions.lowSpeedTime = KitSettings::ForProcess().lowSpeedTime;
}

ResmgrNative::~ResmgrNative() = default;

// The object is made at the first delayed call and exempted from scene unloading, so that waiting
// calls survive a scene change.
ResMgrHost* ResmgrNative::Host() {
  if (!host_) {
    eng::GameObject* object = eng::GameObject::Create(ResMgrHost::kObjectName);
    eng::DontDestroyOnLoad(object);
    host_ = object->AddComponent<ResMgrHost>();
  }
  return host_.Get();
}

void ResmgrNative::CallAfter(float seconds, std::function<void()> fn) {
  Host()->CallAfter(seconds, std::move(fn));
}

// ---- queueing ----

void ResmgrNative::Load(const std::string& url, const std::string& path, const std::string& tag,
                        OnLoadCallback onLoad, OnProgressCallback onProgress, bool remote,
                        DownloadCheck check) {
  // An address already waiting or running is not queued twice. The new callbacks replace the old
  // ones, which are then not called, while the first request's tag, path and check stay in force.
  if (auto found = taskList.find(url); found != taskList.end()) {
    found->second->onload = std::move(onLoad);
    found->second->onProgress = std::move(onProgress);
    GameLog::Debug("(ResmgrNative) 已经在下载队列" + url);
    return;
  }
  auto queued = std::make_shared<DownTask>(path, tag, url, std::move(onLoad), std::move(onProgress), remote,
                                           std::move(check));
  taskList.emplace(url, queued);
  task.push_back(std::move(queued));
  ++taskState.taskcount;
  GameLog::Debug("(ResmgrNative) 加入到下载队列" + url);
}

void ResmgrNative::LoadFromStreamingAssets(const std::string& path, const std::string& tag,
                                           OnLoadCallback onLoad) {
  Load(localurl + "/" + path, path, tag, std::move(onLoad), nullptr, false);
}

void ResmgrNative::LoadFromStreamingAssetsCache(const std::string& path, const std::string& tag,
                                                OnLoadCallback onLoad) {
  Load("file:///" + cacheurl + "/" + path, path, tag, std::move(onLoad), nullptr, false);
}

std::string ResmgrNative::RemoteAddress(std::string_view path) const {
  std::string p(path);
  // A path without an extension is lowered as a whole, so "Tables/List" asks for "tables/list",
  // while "Tables/A.txt" keeps its case.
  if (!HasExtension(p))
    std::transform(p.begin(), p.end(), p.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string address = remoteurl;
  const std::size_t at = address.find(kPlaceholder);
  // Without a placeholder the path is appended with no separator, so remoteurl must then end in
  // its own. With one, the first placeholder is replaced and the text after it stays.
  if (at == std::string::npos) return address + EncodePath(p);
  return address.replace(at, kPlaceholder.size(), EncodePath(p));
}

void ResmgrNative::LoadFromRemote(const std::string& path, const std::string& tag, OnLoadCallback onLoad,
                                  OnProgressCallback onProgress, bool download, DownloadCheck check) {
  const std::string address = RemoteAddress(path);
  GameLog::Debug("(ResmgrNative)Request ulr " + address);
  Load(address, path, tag, std::move(onLoad), std::move(onProgress), download, std::move(check));
}

// The callback does not run from here, even when nothing is queued: it waits for an Update that
// finds the queue idle, and is then dropped.
void ResmgrNative::WaitForTaskFinish(std::function<void()> finish) {
  TaskFinish.push_back(std::move(finish));
}

void ResmgrNative::AddFrameTask(std::unique_ptr<FrameTask> frameTask) {
  frametask.push_back(std::move(frameTask));
  ++taskState.taskcount;
}

// ---- the pump ----

void ResmgrNative::Update() {
  // False until RunIdleCallbacks finds the queue idle in this same call. New requests start before
  // the client is pumped, and the runners are walked after it, so they see what the pump brought
  // in.
  taskFinished = false;
  StartQueued();
  client_.Pump();
  WalkRunners();
  StepFrameTasks();
  RunIdleCallbacks();
}

void ResmgrNative::StartQueued() {
  const double now = eng::Time::time();
  // First in, first out; whatever exceeds taskMaxCount stays in the queue for a later call.
  while (static_cast<int>(runners.size()) < taskMaxCount && !task.empty()) {
    std::shared_ptr<DownTask> next = std::move(task.front());
    task.pop_front();
    auto runner = std::make_unique<DownTaskRunner>(std::move(next), now);
    runner->WebRequest(*this);
    runners.push_back(std::move(runner));
  }
}

void ResmgrNative::WalkRunners() {
  const double now = eng::Time::time();
  for (std::size_t i = 0; i < runners.size();) {
    DownTaskRunner& runner = *runners[i];
    if (runner.www->isDone()) {
      // Complete comes before the test of failed(), so an error that it sets on the request is
      // handled below as well.
      runner.Complete(*this);
      const KitRequest& request = *runner.www;
      if (request.failed()) {
        GameLog::Debug("Download Error {0}", request.error());
        if (std::optional<int> song = DownTaskRunner::SongIdOf(runner.task->path))
          sinks.SendSongEvent("song_load_fail", *song, request.error());
        // HTTP status 416 means the server cannot serve the requested byte range, so the partial
        // file is no use for resuming.
        if (request.responseCode() == 416) runner.CleanTemp();
        runner.Abort();
      }
      // The runner leaves the list before its callbacks run, because they may call ClearTask and
      // change runners. The local pointer keeps it alive until HandBack returns.
      std::unique_ptr<DownTaskRunner> finished = std::move(runners[i]);
      runners.erase(runners.begin() + static_cast<std::ptrdiff_t>(i));
      HandBack(*finished, "(GameLog)=> 下载完成 {0} : {1}");
      // One completed request per call: other finished runners wait for the next Update, which
      // spreads the callbacks' work over frames.
      return;
    }
    if (runner.task->onProgress) {
      const float progress = runner.www->progress();
      runner.task->progress = progress;
      Guarded(runner.task->url, [&] { runner.task->onProgress(progress); });
      if (runner.task->download)
        GameLog::Debug("(GameLog)=> 下载链接进度 {0} : {1}", runner.task->path, progress);
    }
    // A progress callback may have cancelled the queue.
    if (i >= runners.size() || runners[i].get() != &runner) continue;
    // True means the runner gives up. The walk goes on without advancing i, since the next runner
    // has moved into this slot.
    if (runner.Update(*this, now)) {
      runner.www->Finish();
      std::unique_ptr<DownTaskRunner> givenUp = std::move(runners[i]);
      runners.erase(runners.begin() + static_cast<std::ptrdiff_t>(i));
      HandBack(*givenUp, "(GameLog)=> 下载超过三次结束 {0} : {1}");
      continue;
    }
    ++i;
  }
}

void ResmgrNative::HandBack(DownTaskRunner& runner, const char* logFormat) {
  DownTask& done = *runner.task;
  // Erased before the callbacks, so onload can queue the same address again. The pointer
  // comparison spares a newer task filed under that address after a ClearTask.
  if (auto found = taskList.find(done.url); found != taskList.end() && found->second == runner.task)
    taskList.erase(found);
  ++taskState.downloadcount;
  KitRequest& request = *runner.www;
  done.isDone = true;
  // The last progress value goes out before onload, also for a failed request.
  if (done.onProgress) Guarded(done.url, [&] { done.onProgress(request.progress()); });
  if (done.onload) Guarded(done.url, [&] { done.onload(request, done.tag); });
  if (done.download) GameLog::Debug(logFormat, done.path, request.progress());
}

void ResmgrNative::StepFrameTasks() {
  for (std::size_t i = 0; i < frametask.size(); ++i) {
    const FrameState state = frametask[i]->Update();
    // A task with nothing to do passes the turn on; any other state ends the pass. If the first of
    // three reports Nothing and the second Finish, the second is removed and the third waits for
    // the next call.
    if (state == FrameState::Nothing) continue;
    if (state == FrameState::Finish) {
      frametask.erase(frametask.begin() + static_cast<std::ptrdiff_t>(i));
      ++taskState.downloadcount;
    }
    return;
  }
}

void ResmgrNative::RunIdleCallbacks() {
  // Frame tasks are not counted here, so the queue can be idle while they still have steps left.
  if (!task.empty() || !runners.empty()) return;
  taskFinished = true;
  if (TaskFinish.empty()) return;
  // Callbacks added while these run wait for the next idle pump call.
  std::vector<std::function<void()>> callbacks = std::move(TaskFinish);
  TaskFinish.clear();
  // Each call is guarded separately, so one that throws a standard exception does not keep the
  // rest from running.
  for (std::function<void()>& callback : callbacks) Guarded("WaitForTaskFinish", callback);
}

// ---- cancelling and lookups ----

void ResmgrNative::ClearTask() {
  // Waiting tasks go whether they are downloads or local reads, and their addresses are freed for
  // queueing again. No onload is called for them here.
  for (const std::shared_ptr<DownTask>& queued : task) taskList.erase(queued->url);
  task.clear();
  for (std::size_t i = 0; i < runners.size();) {
    // Running local reads are left to finish; only running downloads are aborted. The index stays
    // put after an erase because the next runner slides into its place.
    if (!runners[i]->task->download) {
      ++i;
      continue;
    }
    taskList.erase(runners[i]->task->url);
    runners[i]->Abort();
    runners.erase(runners.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Matches any part of the address and answers the first running request that fits; tasks still
// waiting are not searched.
KitRequestPtr ResmgrNative::GetRunTask(std::string_view runTask) const {
  for (const std::unique_ptr<DownTaskRunner>& runner : runners)
    if (runner->task->url.find(runTask) != std::string::npos) return runner->www;
  return nullptr;
}

// Reads at once on the calling thread, past the queue. A refused path and a failed read both give
// nullopt, each with its own log line, while an empty file gives an empty string.
std::optional<std::string> ResmgrNative::LoadFromCacheDirect(const std::string& path) const {
  if (!IsSafeRelativePath(path)) {
    eng::Log::Error("(ResmgrNative) refused unsafe cache path \"" + path + "\"");
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> bytes = KitFiles::ReadAll(cacheurl + "/" + path, error);
  if (!bytes) GameLog::Error("(ResmgrNative) " + error);
  return bytes;
}

// The path is checked before anything is written; false covers both a refused path and a failed
// write.
bool ResmgrNative::SaveToCache(const std::string& path, std::string_view data) const {
  if (!IsSafeRelativePath(path)) {
    eng::Log::Error("(ResmgrNative) refused unsafe cache path \"" + path + "\"");
    return false;
  }
  std::string error;
  if (KitFiles::WriteAtomic(cacheurl + "/" + path, data, error)) return true;
  GameLog::Error("(ResmgrNative) " + error);
  return false;
}

// The task figure includes running ones: 2 running and 3 waiting print as running:2 and task:5.
std::string ResmgrNative::ToString() const {
  return "[ResmgrNative loading status] running:" + std::to_string(runners.size()) +
         " - task:" + std::to_string(task.size() + runners.size()) +
         " - frametask:" + std::to_string(frametask.size());
}

// The hasher is a member shared between calls, so they must not overlap. The 20 bytes of a SHA-1
// become 28 Base64 characters, the form in which ResInfo keeps its digests.
std::string ResmgrNative::Digest(std::string_view bytes) {
  sha1.Update(bytes);
  return eng::Base64Encode(sha1.Finish());
}

}  // namespace Vantrel

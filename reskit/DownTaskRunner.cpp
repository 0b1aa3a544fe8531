/*
 * Picks a receiver for a queued task, starts its request and times the wait for an answer.
 * WebRequest fills www, plus handler for a download; Update feeds the handler and runs the
 * watchdog, which restarts through WebRequest; Complete finishes the request before the handler
 * judges it. WebRequest must run first, because Update and Complete use www without testing it.
 */
#include "reskit/DownTaskRunner.h"

#include "Debuger/GameLog.h"
#include "engine/net/Digest.h"
#include "reskit/KitConst.h"
#include "reskit/ResmgrNative.h"
#include "reskit/SafePath.h"
#include "reskit/VerText.h"

namespace Vantrel {
namespace {

constexpr std::string_view kStreamFolder = ".stream";

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

KitRequest::Receiver ReceiverFor(const DownTask& task) {
  // Tested before the suffixes, so a song queued as a download goes to the cache instead of
  // becoming a clip.
  if (task.download) return KitRequest::Receiver::Download;
  if (EndsWith(task.url, ".mp3")) return KitRequest::Receiver::Audio;
  if (EndsWith(task.url, ".png") || EndsWith(task.url, ".jpg")) return KitRequest::Receiver::Texture;
  return KitRequest::Receiver::Memory;
}

}  // namespace

DownTaskRunner::DownTaskRunner(std::shared_ptr<DownTask> task_, double now)
    : task(std::move(task_)), lastStep_(now) {}

std::optional<int> DownTaskRunner::SongIdOf(std::string_view path) {
  if (path.find("Songs") == std::string_view::npos) return std::nullopt;
  const std::size_t slash = path.find_last_of('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (last.size() < 4) return std::nullopt;
  return VerText::ParseInt(last.substr(0, 4));
}

void DownTaskRunner::WebRequest(ResmgrNative& kit) {
  completed_ = false;
  KitRequest::Options options;
  options.receiver = ReceiverFor(*task);
  options.http = kit.httpOptions;
  options.decodeTexture = kit.decodeTexture;
  if (options.receiver == KitRequest::Receiver::Download) {
    if (!IsSafeRelativePath(task->path)) {
      www = KitRequest::Failed(task->url, "unsafe path \"" + task->path + "\"");
      return;
    }
    // Each attempt gets a new handler, which measures the temporary file again and so counts the
    // bytes the last attempt left.
    handler = std::make_unique<DownloadTaskHandler>(kit.cacheurl + "/" + task->path, task->check);
    options.downloadFile = handler->TempPath();
    if (std::optional<int> song = SongIdOf(task->path)) kit.sinks.SendSongEvent("song_load_request", *song);
  } else if (options.receiver == KitRequest::Receiver::Audio) {
    // Named by a digest of the whole address, so two addresses ending in the same file name do not
    // share a file.
    options.audioFile =
        kit.cacheurl + "/" + std::string(kStreamFolder) + "/" + eng::Sha1Hex(task->url) + ".mp3";
  }
  www = KitRequest::Start(kit.client(), task->url, std::move(options));
}

bool DownTaskRunner::Update(ResmgrNative& kit, double now) {
  const auto step = static_cast<float>(now - lastStep_);
  lastStep_ = now;
  if (handler && !handler->Observe(*www, now)) {
    // Longer than listed: whatever it is, it is not the file.
    www->Abort();
    // Removed only after the abort. The failure stays on www, and Complete then skips the handler.
    handler->CleanTemp();
    www->Fail("hash mismatch: more bytes than the listed size");
    return false;
  }
  if (www->hasReceivedBytes()) return false;
  mTimer -= step;
  if (mTimer >= 0) return false;
  mTimer = mTimerNum;
  // Starting at 3, the counter falls to 2 and 1 with a restart each time, and to 0 at the third
  // expiry: about 15 silent seconds with the default timer.
  --mCounter;
  Abort();
  if (mCounter < 1) return true;
  WebRequest(kit);
  return false;
}

void DownTaskRunner::Complete(ResmgrNative& kit) {
  if (completed_) return;
  completed_ = true;
  // Read before Finish, which may set an error itself: a transfer found failed there still needs
  // the handler's clean-up.
  const bool alreadyFailed = www->failed();
  www->Finish();
  if (handler && !alreadyFailed) handler->Complete(*www, kit.sinks);
}

void DownTaskRunner::Abort() {
  if (www) www->Abort();
  // The temporary file is kept, so a restart can resume from it.
  if (handler) {
    handler->Clean();
    handler.reset();
  }
}

void DownTaskRunner::CleanTemp() {
  if (handler) handler->CleanTemp();
}

}  // namespace Vantrel

/*
 * Keeps what was asked for and passes progress and the finished request to its listeners. isDone
 * is set before the load listener runs, so code called from it already sees the task as finished.
 */
#include "reskit/DownTask.h"

#include "Debuger/GameLog.h"

namespace Vantrel {

DownTask::DownTask(std::string path_, std::string tag_, std::string url_, OnLoadCallback onload_,
                   OnProgressCallback onProgress_, bool download_, DownloadCheck check_)
    : path(std::move(path_)),
      tag(std::move(tag_)),
      url(std::move(url_)),
      onload(std::move(onload_)),
      onProgress(std::move(onProgress_)),
      download(download_),
      check(std::move(check_)) {
  GameLog::Debug("task " + url + " path " + path + " tag " + tag);
}

void DownTask::OnProgress(float value) {
  // Stored even without a listener, so the value can also be polled.
  progress = value;
  if (onProgress) onProgress(value);
}

void DownTask::OnLoad(KitRequest& request) {
  isDone = true;
  if (onload) onload(request, path);
}

}  // namespace Vantrel

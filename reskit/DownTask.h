#pragma once
// One request of the kit's queue, from the moment it is queued until it is handed back.
#include <cstdint>
#include <functional>
#include <string>

#include "reskit/KitRequest.h"

namespace Vantrel {

using OnLoadCallback = std::function<void(KitRequest& request, const std::string& tag)>;
using OnProgressCallback = std::function<void(float progress)>;

// What a download must turn out to be to count as good; unknown fields are not checked.
struct DownloadCheck {
  std::int64_t size = -1;
  std::string hash;  // Base64 of the SHA-1, "" when unknown
};

class DownTask {
 public:
  DownTask(std::string path, std::string tag, std::string url, OnLoadCallback onload,
           OnProgressCallback onProgress, bool download, DownloadCheck check = {});

  // Remove the callback, then add it once: one listener per task.
  void AddLoadListener(OnLoadCallback callback) { onload = std::move(callback); }
  void AddProgressListener(OnProgressCallback callback) { onProgress = std::move(callback); }
  void OnProgress(float value);
  void OnLoad(KitRequest& request);

  // Relative to the root it is read from: the shipped folder, the cache folder or the server.
  std::string path;
  // Handed back unchanged.
  std::string tag;
  // The full address; the key of the queue's map.
  std::string url;
  OnLoadCallback onload;
  OnProgressCallback onProgress;
  bool download = false;
  DownloadCheck check;
  bool isDone = false;
  float progress = 0;
};

}  // namespace Vantrel

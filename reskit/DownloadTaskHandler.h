#pragma once
// The cache end of a download: the body streams into the target's ".temp" file, an interrupted
// download resumes where that file ends, and only a complete answer whose size and digest are
// right replaces the target, by an atomic rename.
#include <cstdint>
#include <functional>
#include <string>

#include "reskit/DownTask.h"
#include "reskit/KitRequest.h"
#include "reskit/KitSinks.h"

namespace Vantrel {

class DownloadTaskHandler {
 public:
  // target: the cache folder joined with the task's path.
  DownloadTaskHandler(std::string target, DownloadCheck check);

  const std::string& TargetPath() const { return mPath; }
  std::string TempPath() const;

  // Follows a running request: the length once it is known, bytes on disk and the speed. False
  // when more bytes arrived than the file is listed with, so the transfer must stop.
  bool Observe(const KitRequest& request, double now);
  // Judges a finished request and, when it is good, puts the file in place.
  void Complete(KitRequest& request, const KitSinks& sinks);

  void Clean() { DownloadSpeed = 0; }
  void CleanTemp();

  // KB per second, two decimals.
  float Speed() const {
    return static_cast<float>(static_cast<int>(DownloadSpeed / 1024.0f * 100.0f)) / 100.0f;
  }
  std::uint64_t FileSize() const { return TotalFileSize; }
  float DownloadProgress() const;

  // Run when the length of the answer is known; nothing needs it yet.
  std::function<void()> StartDownloadEvent;

 private:
  void Promote(KitRequest& request);
  void KeepGoodPart(const KitRequest& request, const KitSinks& sinks);

  std::string mPath;
  DownloadCheck check_;
  std::uint64_t mLocalFileSize = 0;
  std::uint64_t TotalFileSize = 0;
  std::uint64_t CurFileSize = 0;
  double LastTime = 0;
  double LastDataSize = 0;
  float DownloadSpeed = 0;
  bool lengthSeen_ = false;
};

}  // namespace Vantrel

#pragma once
// One running request of the kit's queue and its stall watchdog: a request that receives nothing
// for mTimerNum seconds of game time is started again, and given up after mCounterNum attempts.
#include <memory>
#include <optional>
#include <string_view>

#include "reskit/DownTask.h"
#include "reskit/DownloadTaskHandler.h"
#include "reskit/KitRequest.h"

namespace Vantrel {

class ResmgrNative;

class DownTaskRunner {
 public:
  static constexpr float kStallSeconds = 5.0f;
  static constexpr int kAttempts = 3;

  DownTaskRunner(std::shared_ptr<DownTask> task, double now);

  // Starts (or starts again) the request; a download resumes from its temporary file.
  void WebRequest(ResmgrNative& kit);
  // Steps the watchdog by the game time since the last step, so that pumping twice in a frame
  // counts that frame once. True when the runner gives up.
  bool Update(ResmgrNative& kit, double now);
  // Judges a finished request once: the download receiver's checks, then the conversion.
  void Complete(ResmgrNative& kit);
  void Abort();
  void CleanTemp();

  // "Songs/1001.mp3" and the like: the song id of a path in a Songs folder whose file name begins
  // with four digits.
  static std::optional<int> SongIdOf(std::string_view path);

  KitRequestPtr www;
  std::shared_ptr<DownTask> task;
  std::unique_ptr<DownloadTaskHandler> handler;
  float mTimer = kStallSeconds;
  int mCounter = kAttempts;
  float mTimerNum = kStallSeconds;
  int mCounterNum = kAttempts;

 private:
  double lastStep_;
  bool completed_ = false;
};

}  // namespace Vantrel

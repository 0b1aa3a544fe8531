/*
 * Runs the start-up check as a routine: the kit is started, its answer queues the configuration
 * downloads, and the end of those downloads clears wait_. The routine polls wait_ once a frame and
 * raises OnVersionFinish when it clears or the time limit passes. Callbacks given to the kit hold
 * a Ref to the component, so one that outlives it does nothing.
 */
#include "reskit/VersionMgr.h"

#include "Debuger/GameLog.h"
#include "core/Const.h"
#include "engine/kernel/Time.h"
#include "reskit/KitSettings.h"
#include "reskit/ResmgrNative.h"

VersionMgr::VersionMgr()
    : remoteUrl(Vantrel::KitSettings::ForProcess().remoteUrl),
      resGroup{Const::RES_GROUP_CONFIG(), std::string(Const::RES_GROUP_RES)} {}

void VersionMgr::StartVersionCheck() {
  const bool check = checkUpdate && reachability() != Vantrel::NetworkReachability::NotReachable;
  StartRoutine(_BeginUpdate(remoteUrl, resGroup, maxTaskCount, check));
}

eng::Routine VersionMgr::_BeginUpdate(std::string url, std::vector<std::string> groups, int taskMax,
                                      bool check) {
  // Set before BeginInit, so an answer given inside that call is not overwritten.
  wait_ = true;
  eng::Ref<VersionMgr> self(this);
  Vantrel::ResmgrNative::Instance()->BeginInit(
      url,
      [self](const std::optional<std::string>&) {
        if (self) self->OnKitInit();
      },
      groups, taskMax, check);
  // Game time since the check started, read from the clock rather than summed from deltas: a
  // start inside a fixed step would otherwise count that step's delta as a frame.
  const double started = eng::Time::time();
  while (wait_ && eng::Time::time() - started < kCheckSeconds - kClockSlack) co_await eng::NextFrame{};
  OnVersionFinish.Invoke();
}

// The downloads are queued before the wait is registered. A failed one is only logged, so it does
// not hold up the finish by itself.
void VersionMgr::OnKitInit() {
  Vantrel::ResmgrNative* kit = Vantrel::ResmgrNative::Instance();
  for (const Vantrel::ResInfoPtr& entry : kit->GetNeedDownloadRes({Const::RES_GROUP_CONFIG()})) {
    entry->Download(
        [](const Vantrel::ResInfoPtr&, const std::optional<std::string>& error) {
          if (error) GameLog::Info(*error);
        },
        nullptr, true);
  }
  eng::Ref<VersionMgr> self(this);
  kit->WaitForTaskFinish([self] {
    if (!self) return;
    self->wait_ = false;
    GameLog::Info("(ResmgrNative)Finish Update ");
  });
}

void VersionMgr::DownLoadFinish() {
  OnVersionFinish.Invoke();
}

void VersionMgr::Update() {
  Vantrel::ResmgrNative::Instance()->Update();
}

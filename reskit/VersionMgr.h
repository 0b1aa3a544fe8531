#pragma once
// The start-up version check: brings the device's version state up to date and downloads the
// changed configuration files before the configuration is read, within 3 s for the server's answer
// and 5 s in all (game time). Later answers are still applied in the background.
#include <functional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"
#include "reskit/NetworkReachability.h"

class VersionMgr : public MonoSingleton<VersionMgr> {
  ENG_COMPONENT(VersionMgr)

 public:
  static constexpr double kCheckSeconds = 5.0;
  // Frame times add up with rounding: within this of the limit counts as reaching it.
  static constexpr double kClockSlack = 1e-6;

  VersionMgr();

  // Raised once per check, when it ends.
  eng::Signal<> OnVersionFinish;
  // Whether the server is asked at all.
  bool checkUpdate = true;
  // The content server's address template ("{0}" for the path); a setting.
  std::string remoteUrl;
  std::vector<std::string> resGroup;
  int maxTaskCount = 5;
  // Asked before the server is called; the platform's answer unless a test replaces it.
  std::function<Vantrel::NetworkReachability()> reachability = Vantrel::CurrentReachability;

  void StartVersionCheck();
  // Raises OnVersionFinish (nothing calls it).
  void DownLoadFinish();
  // Whether the running check still waits for its configuration downloads.
  bool waiting() const { return wait_; }

 protected:
  // Pumps the kit; the game-side loader pumps it too.
  void Update() override;

 private:
  eng::Routine _BeginUpdate(std::string url, std::vector<std::string> groups, int taskMax, bool check);
  // The kit's start-up step answered (perhaps a second time, with a late server answer).
  void OnKitInit();

  bool wait_ = false;
};

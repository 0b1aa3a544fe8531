// The kit's start-up step (part of ResmgrNative).
#include "Debuger/GameLog.h"
#include "reskit/KitSettings.h"
#include "reskit/ResmgrNative.h"

namespace Vantrel {

void ResmgrNative::BeginInit(const std::string& remoteURL, InitCallback onInit,
                             const std::vector<std::string>& groups, int taskMax, bool check) {
  GameLog::Info("Resmgr Native Remote Url \n {0} \nTaskMaxCount {1}  CheckRemote {2}",
                KitSettings::Masked(remoteURL), taskMax, check ? "True" : "False");
  // The address, limit and check flag are stored before the local step starts, because OnInitLocal
  // reads remoteurl and checkRemote.
  remoteurl = remoteURL;
  taskMaxCount = taskMax;
  checkRemote = check;
  verLocal = std::make_shared<LocalVersion>();
  auto step = std::make_shared<InitStep>(InitStep{std::move(onInit), groups, false});
  // initStep_ is what keeps the step alive, as the callbacks hold only weak pointers. A later
  // BeginInit or InitRemote replaces it, and late answers to the earlier step then do nothing.
  initStep_ = step;
  std::weak_ptr<InitStep> weak = step;
  verLocal->BeginInit(
      [this, weak] {
        if (const std::shared_ptr<InitStep> live = weak.lock()) OnInitLocal(live);
      },
      groups);
}

void ResmgrNative::OnInitLocal(const std::shared_ptr<InitStep>& step) {
  GameLog::Debug("(ver)onInitLocal");
  if (!checkRemote || remoteurl.empty()) {
    step->onInit(std::nullopt);
    return;
  }
  GameLog::Debug("(ver)initRemote");
  step->waitRemote = true;
  verRemote = std::make_shared<RemoteVersion>();
  std::weak_ptr<InitStep> weak = step;
  verRemote->BeginInit(
      [this, weak](std::optional<std::string> error) {
        const std::shared_ptr<InitStep> live = weak.lock();
        if (!live) return;
        // Cleared before either answer, so the timer below stays quiet once the server has
        // replied, even with an error.
        live->waitRemote = false;
        if (error) {
          live->onInit(error);
          return;
        }
        // The server's lists are applied first, so onInit already sees the updated entries.
        verLocal->ApplyRemote(*verRemote);
        live->onInit(std::nullopt);
      },
      step->groups);
  for (const auto& [name, group] : verRemote->groups)
    GameLog::Debug(std::to_string(group.filecount) + "------this last------" + group.hash);
  // The timer neither stops the request nor clears waitRemote. A reply after 1 s leaves it nothing
  // to do; with a reply after 5 s, onInit runs at 3 s and again at 5 s.
  CallAfter(kRemoteWaitSeconds, [weak] {
    const std::shared_ptr<InitStep> live = weak.lock();
    if (live && live->waitRemote) live->onInit(std::nullopt);
  });
}

void ResmgrNative::InitRemote(InitCallback onInit, const std::vector<std::string>& groups) {
  GameLog::Debug("(ver)initRemote");
  verRemote = std::make_shared<RemoteVersion>();
  auto step = std::make_shared<InitStep>(InitStep{std::move(onInit), groups, true});
  initStep_ = step;
  std::weak_ptr<InitStep> weak = step;
  verRemote->BeginInit(
      [this, weak](std::optional<std::string> error) {
        const std::shared_ptr<InitStep> live = weak.lock();
        if (!live) return;
        // On an error, or without local state, nothing is applied, but onInit still runs and
        // receives the error if there is one.
        if (!error && verLocal) verLocal->ApplyRemote(*verRemote);
        live->onInit(error);
      },
      groups);
}

}  // namespace Vantrel

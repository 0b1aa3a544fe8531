/*
 * Keeps one shared set of hooks, made on first use, and routes toasts and events through it. A
 * hook that is set takes the call alone; otherwise the UI root or SdkMgr gets it.
 */
#include "gameplay/RunHooks.h"

#include "services/SdkMgr.h"
#include "ui/window/UIRoot.h"

RunHooks& RunHooks::Current() {
  static RunHooks hooks;
  return hooks;
}

void RunHooks::Reset() { Current() = RunHooks{}; }

void RunHooks::Toast(const std::string& text, float seconds) {
  if (Current().toast) {
    Current().toast(text, seconds);
    return;
  }
  // With neither a hook nor a UI root the toast is dropped.
  if (UIRoot* root = UIRoot::Instance()) root->ShowToast(text, seconds);
}

void RunHooks::Send(const std::string& name, const EventProps& props) {
  if (Current().analytics.send) {
    Current().analytics.send(name, props);
    return;
  }
  eng::Properties values;
  for (const auto& [key, value] : props) values.Set(key, value);
  SdkMgr::Instance()->SendShuShuEvent(name, eng::OptionalProperties(std::move(values)));
}

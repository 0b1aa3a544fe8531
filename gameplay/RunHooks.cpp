#include "gameplay/RunHooks.h"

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
  if (UIRoot* root = UIRoot::Instance()) root->ShowToast(text, seconds);
}

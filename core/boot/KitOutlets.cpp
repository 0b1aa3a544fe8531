#include "core/boot/KitOutlets.h"

#include <memory>

#include "engine/kernel/Log.h"
#include "reskit/ResmgrNative.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIRoot.h"

namespace KitOutlets {
namespace {

class RootToast final : public Vantrel::IKitToast {
 public:
  void ShowToast(const std::string& text, float seconds) override {
    if (UIRoot* root = UIRoot::Instance()) {
      root->ShowToast(text, seconds);
      return;
    }
    // Before the UI root exists (or after it is gone) the player cannot see it; keep it in the log.
    eng::Log::Warning("toast without a UI root: " + text);
  }
};

class TranslatedText final : public Vantrel::IKitText {
 public:
  std::string GetValidatedString(std::string_view key) const override {
    return LanguageManager::GetValidatedString(key);
  }
};

}  // namespace

void Install() {
  Vantrel::KitSinks& sinks = Vantrel::ResmgrNative::Instance()->sinks;
  sinks.toast = std::make_shared<RootToast>();
  sinks.text = std::make_shared<TranslatedText>();
}

}  // namespace KitOutlets

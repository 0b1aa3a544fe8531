#pragma once
// The tracking prompt on the desktop: a small dialog drawn over the game with "Allow" and
// "Ask Not to Track". The answer is kept in the settings store, so it survives a restart.
#include "engine/kernel/Ref.h"
#include "engine/sdk/LifeToken.h"
#include "engine/sdk/TrackingAuthorization.h"
#include "engine/ui/Button.h"

namespace eng {

class DesktopTrackingAuthorization : public TrackingAuthorization {
 public:
  static constexpr const char* kStatusKey = "Tracking_Authorization_Status";

  ~DesktopTrackingAuthorization() override;
  bool Needed() const override { return true; }
  TrackingStatus Status() const override;
  // A second request while the dialog is up is answered with the status as it stands.
  void Request(std::function<void(std::string)> answered) override;

  bool dialogOpen() const { return static_cast<bool>(root_); }
  // The dialog's buttons, for tests and the debug keys.
  Button* allowButton() const { return allow_.Get(); }
  Button* denyButton() const { return deny_.Get(); }

 private:
  void Answer(TrackingStatus status, const std::function<void(std::string)>& answered);

  LifeToken life_;
  Ref<GameObject> root_;
  Ref<Button> allow_;
  Ref<Button> deny_;
};

}  // namespace eng

#pragma once
// The in-run settings panel: a tab of switches (hit effect, screen shake) edited on copies and
// saved by its OK, and a touch-sensitivity tab whose OK saves only the sensitivity. Every opening
// starts from the saved values.
#include <string_view>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"

class PlayGameSettingWnd : public eng::Component {
  ENG_COMPONENT(PlayGameSettingWnd)
 public:
  static constexpr std::string_view ToggleOnStr = "On";
  static constexpr std::string_view ToggleOffStr = "Off";
  static constexpr const char* kCloseSound = "sound_2004";

  eng::Ref<eng::GameObject> settingRoot, senitivityRoot, settingOn, senitivityOn;
  eng::Ref<eng::Button> okBtn, ok2Btn, senitivityBtn, settingBtn, hitEffectSwitch, cameraShakeSwitch;
  static inline eng::Signal<> OnPlayGameSettingExit;

  bool tempHitBool = false;
  bool tempCameraBool = false;

  void RefreshUI();
  void OnHitEffectSwitchClick();
  void OnCameraShakeSwitchClick();
  void OnSenivitityBtnClick();
  void OnSettingBtnClick();
  void OnOkBtnClick();
  void OnOk2BtnClick();

  static void DeclareFields(eng::Fields<PlayGameSettingWnd>& f) {
    f.Add("settingRoot", &PlayGameSettingWnd::settingRoot);
    f.Add("senitivityRoot", &PlayGameSettingWnd::senitivityRoot);
    f.Add("settingOn", &PlayGameSettingWnd::settingOn);
    f.Add("senitivityOn", &PlayGameSettingWnd::senitivityOn);
    f.Add("okBtn", &PlayGameSettingWnd::okBtn);
    f.Add("ok2Btn", &PlayGameSettingWnd::ok2Btn);
    f.Add("senitivityBtn", &PlayGameSettingWnd::senitivityBtn);
    f.Add("settingBtn", &PlayGameSettingWnd::settingBtn);
    f.Add("hitEffectSwitch", &PlayGameSettingWnd::hitEffectSwitch);
    f.Add("cameraShakeSwitch", &PlayGameSettingWnd::cameraShakeSwitch);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<eng::Button*> Buttons() const;
  // Rows and tabs read from the right in right-to-left languages: their parts swap sides.
  void FollowReadingDirection();
  void Close();
};

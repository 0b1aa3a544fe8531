#pragma once
// The settings page of the home window: four on/off switches, the language list, the about page
// with the policy and contact links, the rate-us button, the music-offset and sensitivity pages and the version.
// It is a page component, not a window: it sits on the home window's "SettingPage", shown by its
// tab or its settings button.
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/localisation/LanguageItem.h"

class SettingWnd : public eng::Component {
  ENG_COMPONENT(SettingWnd)
 public:
  static constexpr const char* ToggleOnStr = "On";
  static constexpr const char* ToggleOffStr = "Off";
  static constexpr const char* kBackSound = "sound_2001";

  eng::Ref<eng::Button> vibrateBtn, soundEfBtn, hitEfBtn, cameraShakeBtn, backBtn, languageBtn, aboutUsBtn,
      ratingUsBtn, musicAdjustBtn, sensitiveBtn, policyBtn, serviceBtn;
  eng::Ref<eng::Text> showLan, versionText;
  eng::Ref<eng::GameObject> vibrateParent, musicAdRoot, sensiciveAdRoot, aboutUsRoot, languageRoot, scrollViewRoot;
  eng::Ref<LanguageItem> languageItem;

  void Refresh();
  void OnLanChanged(const std::string& lan);
  void OnBackBtnClick();
  void OnVibrateBtnClick();
  void OnSoundEfBtnClick();
  void OnHitEfBtnClick();
  void OnCameraShakeBtnClick();
  void OnLanguageBtnClick();
  void OnAboutUsBtnClick();
  void OnPolicyBtnClick();
  void OnServiceBtnClick();
  void OnRatingUsBtnClick();
  void OnMusicAdjustBtnClick();
  void OnSensitiveBtnClick();

  // The entries made at creation, in the list's order.
  const std::vector<eng::Ref<LanguageItem>>& languageItems() const { return items_; }

  static void DeclareFields(eng::Fields<SettingWnd>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeLanguageItems();

  std::vector<eng::Ref<LanguageItem>> items_;
  eng::ListenerId languageListener_ = 0;
};

/*
 * Runs the in-run settings panel. Enabling it wires the buttons, arranges the rows for the reading
 * direction and loads the saved switches into two temporary flags. Switch clicks change only those
 * flags and the pictures; OnOkBtnClick writes the changed ones to RecordDataMgr, while
 * OnOk2BtnClick leaves saving to the sensitivity tab's own page. Both end in Close, which raises
 * the exit signal.
 */
#include "gameplay/PlayGameSettingWnd.h"

#include <string>

#include <cmath>

#include "core/RecordDataMgr.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AudioMgr.h"
#include "screens/settings/SensiciveAdPage.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/SetShown.h"

namespace {
// Puts the object on the leading (start of reading) or trailing side of its parent's centre.
void PlaceOnSide(eng::GameObject* object, bool leading, bool rightToLeft) {
  eng::RectTransform* rect = object ? eng::RectOf(object) : nullptr;
  if (!rect) return;
  const eng::Vector2 at = rect->anchoredPosition();
  const float x = std::fabs(at.x);
  // The sign is worked out afresh from the absolute offset, so repeated calls do not flip the
  // object back. With an offset of 120, a leading object goes to -120 when reading left to right
  // and to 120 when reading right to left.
  rect->SetAnchoredPosition({leading != rightToLeft ? -x : x, at.y});
}

// A switch shows its "On" child or its "Off" child.
void ShowSwitch(const eng::Ref<eng::Button>& button, bool on) {
  if (!button) return;
  eng::GameObject* self = button->gameObject();
  if (eng::GameObject* o = self->Find(std::string(PlayGameSettingWnd::ToggleOnStr))) o->SetActive(on);
  if (eng::GameObject* o = self->Find(std::string(PlayGameSettingWnd::ToggleOffStr))) o->SetActive(!on);
}

}  // namespace

std::vector<eng::Button*> PlayGameSettingWnd::Buttons() const {
  std::vector<eng::Button*> all;
  // Unassigned references are left out, so callers can use the pointers without a null check.
  for (const auto& b : {senitivityBtn, settingBtn, okBtn, hitEffectSwitch, cameraShakeSwitch, ok2Btn})
    if (b) all.push_back(b.Get());
  return all;
}

void PlayGameSettingWnd::OnEnable() {
  auto wire = [](const eng::Ref<eng::Button>& b, auto action) {
    if (b) b->onClick.AddListener(action);
  };
  wire(senitivityBtn, [this] { OnSenivitityBtnClick(); });
  wire(settingBtn, [this] { OnSettingBtnClick(); });
  wire(okBtn, [this] { OnOkBtnClick(); });
  wire(hitEffectSwitch, [this] { OnHitEffectSwitchClick(); });
  wire(cameraShakeSwitch, [this] { OnCameraShakeSwitchClick(); });
  wire(ok2Btn, [this] { OnOk2BtnClick(); });
  FollowReadingDirection();
  RefreshUI();
}

void PlayGameSettingWnd::FollowReadingDirection() {
  const bool rtl = LanguageManager::rightToLeft();
  for (const auto& toggle : {hitEffectSwitch, cameraShakeSwitch}) {
    // Without a parent there is no row to search for the label, so the switch stays where it is.
    if (!toggle || !toggle->gameObject()->parent()) continue;
    eng::GameObject* label = toggle->gameObject()->parent()->Find("Label");
    PlaceOnSide(label, true, rtl);
    PlaceOnSide(toggle->gameObject(), false, rtl);
    if (eng::Text* text = label ? label->GetComponent<eng::Text>() : nullptr)
      text->SetAlignment(rtl ? eng::TextAnchor::MiddleRight : eng::TextAnchor::MiddleLeft);
  }
  if (settingBtn) PlaceOnSide(settingBtn->gameObject(), true, rtl);
  if (senitivityBtn) PlaceOnSide(senitivityBtn->gameObject(), false, rtl);
}

void PlayGameSettingWnd::OnDisable() {
  // OnEnable adds the listeners again at each opening. If they stayed, the second opening would
  // toggle a switch twice per click and it would seem dead.
  for (eng::Button* b : Buttons()) b->onClick.RemoveAllListeners();
}

void PlayGameSettingWnd::RefreshUI() {
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  tempHitBool = records.HittingEffect();
  tempCameraBool = records.CameraShake();
  ShowSwitch(hitEffectSwitch, tempHitBool);
  ShowSwitch(cameraShakeSwitch, tempCameraBool);
}

void PlayGameSettingWnd::OnHitEffectSwitchClick() {
  tempHitBool = !tempHitBool;
  ShowSwitch(hitEffectSwitch, tempHitBool);
}

void PlayGameSettingWnd::OnCameraShakeSwitchClick() {
  tempCameraBool = !tempCameraBool;
  ShowSwitch(cameraShakeSwitch, tempCameraBool);
}

void PlayGameSettingWnd::OnSenivitityBtnClick() {
  SetShown(senitivityRoot, true);
  SetShown(settingRoot, false);
  SetShown(senitivityOn, true);
  SetShown(settingOn, false);
}

void PlayGameSettingWnd::OnSettingBtnClick() {
  SetShown(settingRoot, true);
  SetShown(senitivityRoot, false);
  SetShown(settingOn, true);
  SetShown(senitivityOn, false);
  // Coming back to this tab reloads the records, so switch changes not yet confirmed with OK are
  // dropped.
  RefreshUI();
}

void PlayGameSettingWnd::OnOkBtnClick() {
  // Hiding the panel first is harmless to the edits: OnDisable removes listeners but leaves the
  // temporary flags as they are.
  gameObject()->SetActive(false);
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // A switch toggled twice equals its record again, and nothing is written.
  if (tempHitBool != records.HittingEffect()) records.SetHittingEffect(tempHitBool);
  if (tempCameraBool != records.CameraShake()) records.SetCameraShake(tempCameraBool);
  Close();
}

void PlayGameSettingWnd::OnOk2BtnClick() {
  // The tab's page saves here: hiding the panel disables the page, which then no longer hears
  // this click itself.
  if (SensiciveAdPage* page = senitivityRoot ? senitivityRoot->GetComponentInChildren<SensiciveAdPage>(true) : nullptr)
    page->OnOkBtnClick();
  gameObject()->SetActive(false);
  Close();
}

void PlayGameSettingWnd::Close() {
  // Raised after the OK handlers have saved, so listeners that read the records get the new
  // values.
  OnPlayGameSettingExit.Invoke();
  AudioMgr::Instance()->PlaySoundFx(kCloseSound);
}

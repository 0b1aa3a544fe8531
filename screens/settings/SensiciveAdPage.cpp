/*
 * Runs the touch-sensitivity page around one value, nowValue, which the presets and the slider
 * change and OK writes to the records. Enabling the page attaches the handlers, then RefreshUI
 * loads the presets and the saved value. RefreshSlider brings the slider, label and marks in line
 * with nowValue, while a drag goes through OnSliderChanged, which leaves the slider itself alone.
 */
#include "screens/settings/SensiciveAdPage.h"

#include "core/ConfigId.h"
#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/GlobalDataManager.h"
#include "engine/kernel/Culture.h"
#include "ui/window/SetShown.h"

namespace {
float Config(int id) { return GlobalDataManager::Instance()->GetConfigValue(id); }
void Listen(const eng::Ref<eng::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}
void Unlisten(const eng::Ref<eng::Button>& button) {
  if (button) button->onClick.RemoveAllListeners();
}

}  // namespace

void SensiciveAdPage::OnEnable() {
  eng::Ref<SensiciveAdPage> self(this);
  Listen(lowBtn, [self] { if (self) self->OnLowBtnClick(); });
  Listen(medBtn, [self] { if (self) self->OnMedBtnClick(); });
  Listen(highBtn, [self] { if (self) self->OnHighBtnClick(); });
  Listen(okBtn, [self] { if (self) self->OnOkBtnClick(); });
  if (slider) slider->onValueChanged.AddListener([self](float v) { if (self) self->OnSliderChanged(v); });
  RefreshUI();
  if (InSettings() && GameSeams::showBanner) GameSeams::showBanner();
}

// An edit that was not confirmed is lost here, since the next enable loads nowValue from the
// records again.
void SensiciveAdPage::OnDisable() {
  Unlisten(lowBtn);
  Unlisten(medBtn);
  Unlisten(highBtn);
  Unlisten(okBtn);
  if (slider) slider->onValueChanged.RemoveAllListeners();
  if (InSettings() && GameSeams::hideBanner) GameSeams::hideBanner();
}

void SensiciveAdPage::RefreshUI() {
  low = Config(ConfigId::LowSensitivity);
  med = Config(ConfigId::MediumSensitivity);
  high = Config(ConfigId::HighSensitivity);
  // The call takes med, so the presets have to be read before it.
  nowValue = RecordDataMgr::Instance()->GetRecordDataFloat(RecordKey::SensiciveSetting, 0, med);
  RefreshSlider();
}

// A nowValue of 0.015 puts the slider at 0.015 / 0.03 = 0.5 and the label at 15.
void SensiciveAdPage::RefreshSlider() {
  WriteLabel();
  // Without notification: the value read back from the slider would come back through a float
  // division and could miss the preset it was set from.
  if (slider) slider->SetValueWithoutNotify(nowValue / kSliderSpan);
  // ChooseFlag only switches a mark on, so the old one has to be hidden first.
  HideFlags();
  ChooseFlag();
}

// A drag shows the custom mark even if it stops on a preset's value; the presets are not compared
// here.
void SensiciveAdPage::OnSliderChanged(float value) {
  HideFlags();
  SetShown(customFlag, true);
  nowValue = value * kSliderSpan;
  WriteLabel();
}

void SensiciveAdPage::OnLowBtnClick() {
  nowValue = low;
  RefreshSlider();
}
void SensiciveAdPage::OnMedBtnClick() {
  nowValue = med;
  RefreshSlider();
}
void SensiciveAdPage::OnHighBtnClick() {
  nowValue = high;
  RefreshSlider();
}

void SensiciveAdPage::OnOkBtnClick() {
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::SensiciveSetting, nowValue, 0);
  if (InSettings()) gameObject()->SetActive(false);
}

void SensiciveAdPage::HideFlags() {
  SetShown(lowFlag, false);
  SetShown(medFlag, false);
  SetShown(highFlag, false);
  SetShown(customFlag, false);
}

// Should two presets be equal, the first in the order low, medium, high gets the mark.
void SensiciveAdPage::ChooseFlag() {
  // Exact comparisons: only a preset picked as it is shows its mark.
  if (nowValue == low)
    SetShown(lowFlag, true);
  else if (nowValue == med)
    SetShown(medFlag, true);
  else if (nowValue == high)
    SetShown(highFlag, true);
  else
    SetShown(customFlag, true);
}

void SensiciveAdPage::WriteLabel() {
  if (sliderTxt) sliderTxt->SetText(eng::Culture::ToString(nowValue * kLabelScale, "f2"));
}

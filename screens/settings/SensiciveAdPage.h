#pragma once
// The touch-sensitivity page: three presets and a slider, the edit kept in nowValue until OK saves
// it. One slider unit is kSliderSpan of sensitivity; the label shows the sensitivity times 1000.
// The same page sits in the in-run settings panel (pos PlayGame), where it shows no banner and
// stays open after OK.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

enum class localPos { Setting = 0, PlayGame = 1 };

class SensiciveAdPage : public eng::Component {
  ENG_COMPONENT(SensiciveAdPage)
 public:
  static constexpr float kSliderSpan = 0.03f;
  static constexpr float kLabelScale = 1000;

  int pos = static_cast<int>(localPos::Setting);
  eng::Ref<eng::Button> lowBtn, medBtn, highBtn, okBtn;
  eng::Ref<eng::GameObject> lowFlag, medFlag, highFlag, customFlag;
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> sliderTxt;
  float low = 0, med = 0, high = 0;
  float nowValue = 0;

  void RefreshUI();
  void RefreshSlider();
  void OnSliderChanged(float value);
  void OnLowBtnClick();
  void OnMedBtnClick();
  void OnHighBtnClick();
  void OnOkBtnClick();

  static void DeclareFields(eng::Fields<SensiciveAdPage>& f) {
    f.Add("pos", &SensiciveAdPage::pos);
    f.Add("lowBtn", &SensiciveAdPage::lowBtn);
    f.Add("medBtn", &SensiciveAdPage::medBtn);
    f.Add("highBtn", &SensiciveAdPage::highBtn);
    f.Add("okBtn", &SensiciveAdPage::okBtn);
    f.Add("lowFlag", &SensiciveAdPage::lowFlag);
    f.Add("medFlag", &SensiciveAdPage::medFlag);
    f.Add("highFlag", &SensiciveAdPage::highFlag);
    f.Add("customFlag", &SensiciveAdPage::customFlag);
    f.Add("slider", &SensiciveAdPage::slider);
    f.Add("sliderTxt", &SensiciveAdPage::sliderTxt);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool InSettings() const { return pos == static_cast<int>(localPos::Setting); }
  void HideFlags();
  void ChooseFlag();
  void WriteLabel();
};

/*
 * Runs the home window's settings page. Awake builds the language list once; each enable attaches
 * the buttons from the kHandlers table, listens for language changes and calls Refresh, and each
 * disable undoes this and hides the sub-pages. The four switches write straight to RecordDataMgr
 * through FlipSetting, so there is nothing to confirm. The other buttons show a sub-page, open a
 * link or open the rate-us window. The back button, and a language change too, leave through
 * OnBackBtnClick, which closes one level at a time.
 */
#include "screens/settings/SettingWnd.h"

#include <functional>
#include <utility>

#include "Debuger/GameLog.h"
#include "core/GameSeams.h"
#include "core/MyUtils.h"
#include "core/RecordDataMgr.h"
#include "engine/device/WebLinks.h"
#include "engine/kernel/Application.h"
#include "screens/MainWnd.h"
#include "screens/StackedRows.h"
#include "screens/settings/RateWnd.h"
#include "screens/settings/ScreenSettings.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/SetShown.h"

namespace {
// An unset reference counts as hidden, so OnBackBtnClick passes over a sub-page that the template
// lacks.
bool IsShown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

// The button's "On" child shows while the setting is on, its "Off" child while it is off.
void ShowSwitch(const eng::Ref<eng::Button>& button, bool on) {
  // A missing button or look is skipped, so a template may leave out either child.
  if (!button) return;
  eng::GameObject* o = button->gameObject();
  if (eng::GameObject* onLook = o->Find(SettingWnd::ToggleOnStr)) onLook->SetActive(on);
  if (eng::GameObject* offLook = o->Find(SettingWnd::ToggleOffStr)) offLook->SetActive(!on);
}

void OpenLink(const std::string& url) { eng::WebLinks::Current().OpenURL(url); }

// Inverts a switch's setting; its look follows the saved value. No sound: only back clicks.
void FlipSetting(bool (RecordDataMgr::*get)() const, void (RecordDataMgr::*set)(bool),
                 const eng::Ref<eng::Button>& button) {
  // The getter and setter come in as member pointers, so they must belong to the same setting, and
  // the button must be the one that shows it.
  RecordDataMgr& records = *RecordDataMgr::Instance();
  (records.*set)(!(records.*get)());
  ShowSwitch(button, (records.*get)());
}

}  // namespace

// The strings are the names the template uses for these members, so renaming one here means
// renaming it there. The list entries and the listener id are made at run time and are not
// declared.
void SettingWnd::DeclareFields(eng::Fields<SettingWnd>& f) {
  f.Add("vibrateBtn", &SettingWnd::vibrateBtn);
  f.Add("soundEfBtn", &SettingWnd::soundEfBtn);
  f.Add("hitEfBtn", &SettingWnd::hitEfBtn);
  f.Add("cameraShakeBtn", &SettingWnd::cameraShakeBtn);
  f.Add("backBtn", &SettingWnd::backBtn);
  f.Add("languageBtn", &SettingWnd::languageBtn);
  f.Add("aboutUsBtn", &SettingWnd::aboutUsBtn);
  f.Add("ratingUsBtn", &SettingWnd::ratingUsBtn);
  f.Add("musicAdjustBtn", &SettingWnd::musicAdjustBtn);
  f.Add("sensitiveBtn", &SettingWnd::sensitiveBtn);
  f.Add("policyBtn", &SettingWnd::policyBtn);
  f.Add("serviceBtn", &SettingWnd::serviceBtn);
  f.Add("showLan", &SettingWnd::showLan);
  f.Add("versionText", &SettingWnd::versionText);
  f.Add("vibrateParent", &SettingWnd::vibrateParent);
  f.Add("musicAdRoot", &SettingWnd::musicAdRoot);
  f.Add("sensiciveAdRoot", &SettingWnd::sensiciveAdRoot);
  f.Add("aboutUsRoot", &SettingWnd::aboutUsRoot);
  f.Add("languageRoot", &SettingWnd::languageRoot);
  f.Add("languageItem", &SettingWnd::languageItem);
  f.Add("scrollViewRoot", &SettingWnd::scrollViewRoot);
}

void SettingWnd::Awake() { MakeLanguageItems(); }

// Makes one entry per native language name, in the order of languageNativeNames. Without the entry
// template or its parent the list stays empty, and the rest of the page still works.
void SettingWnd::MakeLanguageItems() {
  if (!languageItem || !scrollViewRoot) {
    GameLog::Error("SettingWnd: the language entry or its parent is missing from the template");
    return;
  }
  StackedRows rows(languageItem->gameObject());
  for (const std::string_view name : LanguageManager::languageNativeNames) {
    eng::GameObject* copy = rows.Add(scrollViewRoot.Get());
    LanguageItem* item = copy ? copy->GetComponent<LanguageItem>() : nullptr;
    // A copy without a LanguageItem is left out of items_, so an index into items_ matches one
    // into languageNativeNames only if no copy was skipped.
    if (!item) continue;
    item->Init(name);
    items_.emplace_back(item);
  }
  rows.Finish(scrollViewRoot.Get());
}

namespace {
using ButtonField = eng::Ref<eng::Button> SettingWnd::*;
using Handler = void (SettingWnd::*)();
// Each button with its handler.
constexpr std::pair<ButtonField, Handler> kHandlers[] = {
    {&SettingWnd::ratingUsBtn, &SettingWnd::OnRatingUsBtnClick},
    {&SettingWnd::vibrateBtn, &SettingWnd::OnVibrateBtnClick},
    {&SettingWnd::soundEfBtn, &SettingWnd::OnSoundEfBtnClick},
    {&SettingWnd::hitEfBtn, &SettingWnd::OnHitEfBtnClick},
    {&SettingWnd::cameraShakeBtn, &SettingWnd::OnCameraShakeBtnClick},
    {&SettingWnd::backBtn, &SettingWnd::OnBackBtnClick},
    {&SettingWnd::aboutUsBtn, &SettingWnd::OnAboutUsBtnClick},
    {&SettingWnd::policyBtn, &SettingWnd::OnPolicyBtnClick},
    {&SettingWnd::serviceBtn, &SettingWnd::OnServiceBtnClick},
    {&SettingWnd::languageBtn, &SettingWnd::OnLanguageBtnClick},
    {&SettingWnd::musicAdjustBtn, &SettingWnd::OnMusicAdjustBtnClick},
    {&SettingWnd::sensitiveBtn, &SettingWnd::OnSensitiveBtnClick},
};

}  // namespace

void SettingWnd::OnEnable() {
  eng::Ref<SettingWnd> self(this);
  // A new button needs a row in kHandlers and nothing more: this loop attaches it and the one in
  // OnDisable detaches it. Buttons missing from the template are skipped.
  for (const auto& [field, handler] : kHandlers)
    if (const eng::Ref<eng::Button>& button = this->*field)
      button->onClick.AddListener([self, handler] {
        // The handler keeps a reference and asks for the page at each click, so it does nothing if
        // the page is gone.
        if (SettingWnd* page = self.Get()) (page->*handler)();
      });
  // The id is kept because OnDisable needs it to remove this one listener and leave those of
  // others in place.
  languageListener_ = LanguageManager::LanguageChanged.AddListener([self](const std::string& lan) {
    if (SettingWnd* page = self.Get()) page->OnLanChanged(lan);
  });
  // Settings or the language may have changed while the page was disabled and not listening, so
  // everything shown is read again.
  Refresh();
}

void SettingWnd::OnDisable() {
  for (const auto& [field, handler] : kHandlers)
    if (const eng::Ref<eng::Button>& button = this->*field) button->onClick.RemoveAllListeners();
  // The signal belongs to LanguageManager, not to this page. If the listener stayed, each new
  // enable would add another, and one language change would then run OnLanChanged, and its back
  // step, several times.
  LanguageManager::LanguageChanged.RemoveListener(languageListener_);
  languageListener_ = 0;
  // With the sub-pages hidden, the page comes back on its main view, and the first back click
  // there does not go to a leftover sub-page.
  SetShown(languageRoot, false);
  SetShown(aboutUsRoot, false);
  SetShown(musicAdRoot, false);
  SetShown(sensiciveAdRoot, false);
}

void SettingWnd::Refresh() {
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  ShowSwitch(vibrateBtn, records.Vibrate());
  ShowSwitch(soundEfBtn, records.SoundEffect());
  ShowSwitch(hitEfBtn, records.HittingEffect());
  ShowSwitch(cameraShakeBtn, records.CameraShake());
  if (versionText) versionText->SetText(eng::Application::version());
  // The index is checked at both ends before use; for a language outside the list the label keeps
  // its earlier text.
  const int index = LanguageManager::GetLangIndex(LanguageManager::usedLanguage());
  if (showLan && index >= 0 && index < static_cast<int>(LanguageManager::languageNativeNames.size()))
    showLan->SetText(std::string(LanguageManager::languageNativeNames[index]));
  // On a pad the whole vibration row goes; nothing in this class shows it again.
  if (MyUtils::IsPad()) SetShown(vibrateParent, false);
}

void SettingWnd::OnVibrateBtnClick() { FlipSetting(&RecordDataMgr::Vibrate, &RecordDataMgr::SetVibrate, vibrateBtn); }
void SettingWnd::OnSoundEfBtnClick() {
  FlipSetting(&RecordDataMgr::SoundEffect, &RecordDataMgr::SetSoundEffect, soundEfBtn);
}
void SettingWnd::OnHitEfBtnClick() {
  FlipSetting(&RecordDataMgr::HittingEffect, &RecordDataMgr::SetHittingEffect, hitEfBtn);
}
void SettingWnd::OnCameraShakeBtnClick() {
  FlipSetting(&RecordDataMgr::CameraShake, &RecordDataMgr::SetCameraShake, cameraShakeBtn);
}

void SettingWnd::OnLanguageBtnClick() {
  SetShown(languageRoot, true);
  // The back button is the way out of this sub-page, so it is switched on in case it was hidden.
  if (backBtn) backBtn->gameObject()->SetActive(true);
}
void SettingWnd::OnAboutUsBtnClick() {
  SetShown(aboutUsRoot, true);
  if (backBtn) backBtn->gameObject()->SetActive(true);
}
void SettingWnd::OnMusicAdjustBtnClick() {
  SetShown(musicAdRoot, true);
  if (backBtn) backBtn->gameObject()->SetActive(true);
}
// In the settings position this page hides itself when its OK is clicked.
void SettingWnd::OnSensitiveBtnClick() { SetShown(sensiciveAdRoot, true); }
void SettingWnd::OnPolicyBtnClick() { OpenLink(ScreenSettings::Current().policyUrl); }
void SettingWnd::OnServiceBtnClick() { OpenLink(ScreenSettings::Current().serviceUrl); }
// Opens the window whether or not an offer is due, and leaves the counters of RateUsPacing
// untouched.
void SettingWnd::OnRatingUsBtnClick() { GlobalFunc::OpenWnd<RateWnd>(); }

// Closes one level per call, testing the sub-pages in a fixed order. With the about page open, the
// first click hides it and the second tells the home window to hide the settings page.
void SettingWnd::OnBackBtnClick() {
  // The offset page is left without saving, as its OK is the only way to save.
  if (IsShown(musicAdRoot))
    SetShown(musicAdRoot, false);
  else if (IsShown(aboutUsRoot))
    SetShown(aboutUsRoot, false);
  else if (IsShown(languageRoot))
    SetShown(languageRoot, false);
  else if (MainWnd::Exist())
    MainWnd::Instance()->OnSettingPageHide();
  // Stands after the whole chain, so the sound plays whichever level was closed.
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(kBackSound);
}

// Runs from the LanguageChanged signal. A choice made in the open language list updates the label,
// and the back step then hides the list, with the back sound.
void SettingWnd::OnLanChanged(const std::string& lan) {
  if (showLan) showLan->SetText(LanguageManager::GetNatvieLangName(lan));
  OnBackBtnClick();
}

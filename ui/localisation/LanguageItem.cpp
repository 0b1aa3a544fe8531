/*
 * Fills one language entry, keeps its markers matching the language in use and switches language
 * on a click. OnEnable subscribes to the button and to LanguageChanged, and OnDisable undoes both,
 * so reopening the list does not stack up handlers. A click only calls UseLanguage; the markers
 * follow from the event that raises.
 */
#include "ui/localisation/LanguageItem.h"

#include "ui/localisation/LanguageManager.h"

void LanguageItem::Init(std::string_view nativeName) {
  if (languageItemText) languageItemText->SetText(std::string(nativeName));
  language = std::string(nativeName);
  if (rt) {
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalZ(0);
  }
  index = LanguageManager::GetNativeLangIndex(nativeName);
  // A name missing from the list gives index -1, which must not index the array; systemLan is then
  // empty.
  systemLan = index >= 0 ? std::string(LanguageManager::languageNames[index]) : std::string();
  ShowMarkers(LanguageManager::usedLanguage() == systemLan);
}

void LanguageItem::OnEnable() {
  // A hidden list misses the change events; it shows the language in use again when it opens.
  if (!systemLan.empty()) ShowMarkers(LanguageManager::usedLanguage() == systemLan);
  if (changeLanguageBtn) {
    // The handler holds a Ref, tested before use, so a click after the item is gone does nothing.
    eng::Ref<LanguageItem> self(this);
    changeLanguageBtn->onClick.AddListener([self] {
      if (self) LanguageManager::UseLanguage(self->systemLan);
    });
  }
  eng::Ref<LanguageItem> self(this);
  languageListener_ = LanguageManager::LanguageChanged.AddListener([self](const std::string& used) {
    if (self) self->ShowMarkers(used == self->systemLan);
  });
}

void LanguageItem::OnDisable() {
  if (changeLanguageBtn) changeLanguageBtn->onClick.RemoveAllListeners();
  LanguageManager::LanguageChanged.RemoveListener(languageListener_);
  languageListener_ = 0;
}

void LanguageItem::ShowMarkers(bool inUse) {
  if (isOn) isOn->SetActive(inUse);
  if (isOFF) isOFF->SetActive(!inUse);
}

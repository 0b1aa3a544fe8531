#pragma once
// One entry of the settings page's language list: the language's native name, a marker that is on
// while it is the language in use, and a button that switches to it.
#include <string>
#include <string_view>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class LanguageItem : public eng::Component {
  ENG_COMPONENT(LanguageItem)
 public:
  // ---- from the template ----
  eng::Ref<eng::Text> languageItemText;
  eng::Ref<eng::GameObject> isOn;
  eng::Ref<eng::GameObject> isOFF;
  eng::Ref<eng::Button> changeLanguageBtn;
  eng::Ref<eng::RectTransform> rt;

  // The native name shown.
  std::string language;
  // Its column name.
  std::string systemLan;
  // Its place in the language list; -1 for a name the list does not have.
  int index = -1;

  void Init(std::string_view nativeName);

  static void DeclareFields(eng::Fields<LanguageItem>& f) {
    f.Add("languageItemText", &LanguageItem::languageItemText);
    f.Add("isOn", &LanguageItem::isOn);
    f.Add("isOFF", &LanguageItem::isOFF);
    f.Add("changeLanguageBtn", &LanguageItem::changeLanguageBtn);
    f.Add("rt", &LanguageItem::rt);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowMarkers(bool inUse);

  eng::ListenerId languageListener_ = 0;
};

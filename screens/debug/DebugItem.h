#pragma once
// One action button of the debug panel, with its own input field for the actions that read a
// number.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/debug/DebugAttributeType.h"

class DebugItem : public eng::Component {
  ENG_COMPONENT(DebugItem)
 public:
  eng::Ref<eng::Text> uiText;
  eng::Ref<eng::Button> uiBtn;
  eng::Ref<eng::InputField> inputField;
  DebugAttributeType m_type = DebugAttributeType::AutoMove;

  void Init(const std::string& txt, DebugAttributeType type);
  void OnBtnClick();

  static void DeclareFields(eng::Fields<DebugItem>& f) {
    f.Add("uiText", &DebugItem::uiText);
    f.Add("uiBtn", &DebugItem::uiBtn);
    f.Add("inputField", &DebugItem::inputField);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

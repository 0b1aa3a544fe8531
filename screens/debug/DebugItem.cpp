/*
 * Joins one button of the debug panel to the action it stands for. Init gives the item its label
 * and type, and a click then hands type and typed text to DebugActions::Run and shows the answer,
 * if there is one, in DebugWnd.
 */
#include "screens/debug/DebugItem.h"

#include "screens/debug/DebugActions.h"
#include "screens/debug/DebugWnd.h"

void DebugItem::Init(const std::string& txt, DebugAttributeType type) {
  if (uiText) uiText->SetText(txt);
  m_type = type;
  // The field is only ever hidden here, not shown again, so an item must be initialised from a
  // copy whose field is still visible.
  if (inputField && static_cast<int>(type) < kInputTypes) inputField->gameObject()->SetActive(false);
}

void DebugItem::OnEnable() {
  eng::Ref<DebugItem> self(this);
  if (uiBtn) uiBtn->onClick.AddListener([self] {
      if (self) self->OnBtnClick();
    });
}

void DebugItem::OnDisable() {
  if (uiBtn) uiBtn->onClick.RemoveAllListeners();
}

void DebugItem::OnBtnClick() {
  // The item's own field: every number action has one beside its button.
  const std::string input = inputField ? inputField->text() : std::string();
  const std::optional<std::string> message = DebugActions::Run(m_type, input);
  // No message means the help line stays as it is.
  if (message && DebugWnd::Exist()) DebugWnd::Instance()->RefreshText(*message);
}

/*
 * Edits a string from the keys pressed while the field has focus. Every text change made here goes
 * through Set, which applies the limit, refreshes the label and placeholder, and then notifies.
 * Focus starts in ActivateInputField and ends in DeactivateInputField, which the selection,
 * disable and Return paths share.
 */
#include "engine/ui/InputField.h"

#include "engine/kernel/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// The text typed this frame. Input reports keys only, so this reads the letter, digit and space
// keys that went down (Shift for capitals) until the platform's typed text reaches Input.
std::string TypedThisFrame() {
  std::string typed;
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  // The casts rely on letter key codes being the lowercase character values, and digit codes the
  // digit characters.
  for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
    if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed += static_cast<char>(shift ? k - 'a' + 'A' : k);
  for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k)
    if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed += static_cast<char>(k);
  if (Input::GetKeyDown(KeyCode::Space)) typed += ' ';
  return typed;
}

}  // namespace

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit;
  // Runs the present text through the new limit; listeners hear of it only if it gets shorter.
  Set(text_, true);
}

std::string InputField::Limited(std::string text) const {
  if (characterLimit_ <= 0) return text;
  // Cutting by code points never splits a multi-byte character: limit 2 turns "éab" (4 bytes) into
  // "éa" (3 bytes).
  std::u32string points = Utf8ToUtf32(text);
  if (points.size() <= static_cast<size_t>(characterLimit_)) return text;
  points.resize(static_cast<size_t>(characterLimit_));
  return Utf32ToUtf8(points);
}

void InputField::Set(std::string text, bool notify) {
  text = Limited(std::move(text));
  // Update calls this each focused frame, so without this return onValueChanged would fire with no
  // change.
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = Ref<Text>(text);
  Show();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder_ = Ref<Graphic>(graphic);
  Show();
}

void InputField::Show() {
  if (Text* label = textComponent_.Get()) label->SetText(text_);
  if (Graphic* hint = placeholder_.Get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  // Makes onEndEdit fire once per edit: after Return, a later deselect finds the focus already
  // gone. The flag is cleared before the signal, so a handler that calls back in stops here too.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  // Backspace and typed keys work on a copy, so one frame gives at most one change signal.
  std::string next = text_;
  if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
    std::u32string points = Utf8ToUtf32(next);
    points.pop_back();
    next = Utf32ToUtf8(points);
  }
  next += TypedThisFrame();
  SetText(std::move(next));
  // Comes after SetText so that onEndEdit carries characters typed in the same frame.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace eng

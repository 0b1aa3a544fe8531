#pragma once
// A one-line text entry. Selecting it (a press, or ActivateInputField) gives it the focus; while
// focused it takes the text typed each frame, Backspace deletes the last character, and Return or
// losing the selection ends the edit (onEndEdit). Its text label shows the text, its placeholder
// shows while the text is empty.
#include <string>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable {
  ENG_COMPONENT(InputField)
 public:
  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the character limit; reports a change.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  // In code points; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* graphic);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // A press focuses it again after Return ended an edit while it stayed selected.
  void OnPointerDown(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

  static void DeclareFields(Fields<InputField>& f) {
    f.Include<Selectable>();
    f.Add("text", &InputField::text_);
    f.Add("characterLimit", &InputField::characterLimit_);
    f.Add("textComponent", &InputField::textComponent_);
    f.Add("placeholder", &InputField::placeholder_);
  }

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override;
  void Update() override;

 private:
  void Set(std::string text, bool notify);
  std::string Limited(std::string text) const;
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace eng

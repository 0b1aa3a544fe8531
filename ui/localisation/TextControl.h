#pragma once
// A UI text label as a localised label drives it: whole font points, at least 1.
#include "engine/kernel/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localisation/ITextControl.h"

class TextControl final : public ITextControl {
 public:
  static constexpr int kMinSize = 1;

  explicit TextControl(eng::Text* text) : uiText(text), rectT(text ? text->rectTransform() : nullptr) {}

  bool IsTextOutOfBounds() const override;
  std::string DisplayedText() const override;
  float CharacterSize() const override;
  // The integer part, and 1 for anything below.
  void SetCharacterSize(float size) override;
  void DisplayText(const std::string& text) override;

  eng::Ref<eng::Text> uiText;
  eng::Ref<eng::RectTransform> rectT;
};

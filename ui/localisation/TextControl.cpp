/*
 * Forwards each call to the UI text; with no text, reads give empty, zero or in bounds and writes
 * do nothing.
 */
#include "ui/localisation/TextControl.h"

#include <algorithm>

bool TextControl::IsTextOutOfBounds() const {
  if (!uiText || !rectT) return false;
  return uiText->preferredWidth() > rectT->rect().width;
}

std::string TextControl::DisplayedText() const {
  return uiText ? uiText->text() : std::string();
}

float TextControl::CharacterSize() const {
  return uiText ? static_cast<float>(uiText->fontSize()) : 0.0f;
}

void TextControl::SetCharacterSize(float size) {
  if (!uiText) return;
  // A size of 12.9 sets 12 points and 0.4 sets 1.
  uiText->SetFontSize(size < kMinSize ? kMinSize : static_cast<int>(size));
}

void TextControl::DisplayText(const std::string& text) {
  if (uiText) uiText->SetText(text);
}

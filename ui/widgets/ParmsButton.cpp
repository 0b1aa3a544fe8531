/*
 * Runs the normal click first, then sends the text.
 */
#include "ui/widgets/ParmsButton.h"

void ParmsButton::OnPointerClick(eng::PointerEventData& eventData) {
  // The base call returns nothing, so onStrClick needs its own check.
  if (eventData.button != eng::PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  Button::OnPointerClick(eventData);
  // An empty std::string is still sent; an empty literal is not.
  if (const auto* text = std::any_cast<std::string>(&parameter)) {
    onStrClick.Invoke(*text);
  } else if (const auto* literal = std::any_cast<const char*>(&parameter); literal && *literal) {
    onStrClick.Invoke(*literal);
  }
}

#pragma once
namespace eng {

// Registers every UI component type with the field registry, so that templates can create them.
// Call once at start-up (and in tests); calling it again is harmless.
void RegisterUiComponents();

}  // namespace eng

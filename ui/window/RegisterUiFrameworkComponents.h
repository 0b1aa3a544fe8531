#pragma once
// Registers the UI framework's component types (and the engine's UI and render types and the kit's components
// they build on) with the field registry, so that templates can create them. Calling it again is harmless.
void RegisterUiFrameworkComponents();

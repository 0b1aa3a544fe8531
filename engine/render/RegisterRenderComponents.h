#pragma once
namespace eng {

// Registers the render module's component types for templates (once at start-up; again is harmless).
void RegisterRenderComponents();

}  // namespace eng

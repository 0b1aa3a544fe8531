#pragma once
// The colour themes of the run scenes: the component types of the theme files' objects, and the
// scene's controller with its light.

// Lets templates create the colour components.
void RegisterColorThemeComponents();
// Adds the controller and the scene light to the run scene being built, and applies set 0 so that
// the scene-wide rows (sky, fog, light) take their colours at once.
void BuildSceneColours();

#pragma once
// A screen with one of every kind of thing the painter draws (image types and fills, sliced
// panels, text with a fallback font and markup colours, 3D text, buttons, toggles, sliders, input
// fields, canvas groups, both masks, a cross-fade material, a rotated box, a layer above, particles
// and a trail, the main camera's background), built in
// code from generated textures so that its picture depends on nothing but the engine.
#include <memory>

#include "engine/kernel/Color.h"
#include "engine/render/Texture.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace eng::test {

inline constexpr int kSceneWidth = 360;
inline constexpr int kSceneHeight = 640;
// The main camera's colour; drawing with black as the fallback shows that the camera's is used.
inline constexpr Color kSceneBackground{0.125f, 0.125f, 0.157f, 1};

// Fresh engine, screen of the scene's size, and the scene.
void BuildWidgetScene();

// A box by its bottom-left corner and size in the parent's units, from the parent's bottom-left
// (on a canvas without a scaler: pixels from the screen's bottom-left).
RectTransform* CornerBox(GameObject* parent, float x, float y, float w, float h);

// Generated pictures, rows from the bottom.
std::shared_ptr<Texture> Checker(int size, int cell, Color a, Color b);
std::shared_ptr<Texture> Solid(int w, int h, Color c);
// Dark outline, mid border, light centre: a panel to nine-slice with the border given.
std::shared_ptr<Texture> Panel(int size, int border);

}  // namespace eng::test

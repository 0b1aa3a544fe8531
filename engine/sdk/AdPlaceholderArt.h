#pragma once
// Shapes of the desktop's placeholder ads, drawn once in white and tinted by each image: a rounded
// panel (nine-sliced, so one picture serves every size) and a disc.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::placeholder {

// Corner radius of the panel picture in its own pixels; one pixel is one UI unit when sliced.
inline constexpr int kPanelRadius = 36;

std::shared_ptr<Sprite> RoundedPanel();
std::shared_ptr<Sprite> Disc();

Color Hex(const char* hex);

// Boxes in UI units. Centred: from the parent's centre, y up. Stretched: the parent less an inset.
RectTransform* Centred(const char* name, GameObject* parent, float x, float y, float w, float h);
RectTransform* Stretched(const char* name, GameObject* parent, float inset = 0);
Image* Panel(RectTransform* box, Color color);
Image* Round(RectTransform* box, Color color);
Image* Fill(RectTransform* box, Color color);
Text* Label(RectTransform* box, const std::string& text, int size, Color color);
// A root object with a screen-space canvas above the game's own layers, kept across scene loads.
GameObject* OverlayCanvas(const char* name, int sortingOrder);

}  // namespace eng::placeholder

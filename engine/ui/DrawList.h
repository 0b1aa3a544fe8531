#pragma once
// What the backend draws this frame, bottom first (see UiElements.h for the order). Building it
// first runs the layout pass and lays out every listed text label whose text or box changed.
// Graphics that show nothing (no alpha left, clipped away, a hidden mask graphic) are left out.
#include <vector>

#include "engine/ui/UiElements.h"

namespace eng {

std::vector<UiElement> BuildDrawList();

}  // namespace eng

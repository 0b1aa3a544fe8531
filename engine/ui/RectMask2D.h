#pragma once
// Clips the children of its object to its box, for drawing and for pointer presses, without
// needing a graphic. Clipping uses the box's screen-aligned bounds.
#include "engine/kernel/Component.h"

namespace eng {

class RectMask2D : public Component {
  ENG_COMPONENT(RectMask2D)
};

}  // namespace eng

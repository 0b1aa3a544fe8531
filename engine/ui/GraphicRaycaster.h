#pragma once
// Lets pointer presses reach the graphics of the canvas on the same object. A canvas without one
// (or with it disabled or destroyed) is seen but never pressed; a nested canvas needs its own.
#include "engine/kernel/Component.h"

namespace eng {

class GraphicRaycaster : public Component {
  ENG_COMPONENT(GraphicRaycaster)
};

}  // namespace eng

#pragma once
// Finds what a script line names on screen, so that scripts press buttons by name rather than by
// pixel position:
//   GuideTex/PlayBtn    the first active object whose path ends with these names
//   type:StartItem      the first active, visible object with a component of that type
#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Vector.h"

namespace quor {

struct FoundTarget {
  eng::GameObject* object = nullptr;  // null when not found, with the reason
  std::string problem;
};

// An object that is active and visible now.
FoundTarget FindVisibleTarget(const std::string& target);

// What a finger at the target's centre would touch: the target itself (or a child of it), else the
// reason it cannot be pressed. centre: screen pixels, y up.
std::string CheckPressable(eng::GameObject& target, eng::Vector2& centre);

// Whether the text names a target at all (a path or type:NAME); answers what is wrong, empty if
// nothing is.
std::string CheckTargetName(const std::string& target);

}  // namespace quor

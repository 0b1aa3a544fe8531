#pragma once
// Questions effects ask about the masks and canvases above them.
namespace eng {

class Canvas;
class GameObject;

namespace MaskUtilities {
// The canvas whose sorting the object draws with: the nearest enabled canvas above (or on) it that
// overrides sorting, else the root canvas; null outside canvases.
Canvas* FindRootSortOverrideCanvas(const GameObject* object);
// How many enabled masks lie above the object, up to and including stopAfter (null: to the top).
int GetStencilDepth(const GameObject* object, const GameObject* stopAfter);
}  // namespace MaskUtilities

}  // namespace eng

#pragma once
// Runs layout passes (see LayoutInterfaces.h). The draw list and the pointer dispatch run one over
// every active object each frame; game code that needs sizes at once forces one on a subtree.
namespace eng {

class RectTransform;

namespace LayoutRebuilder {
// Lays out the subtree of that box now.
void ForceRebuildLayoutImmediate(RectTransform* root);
// Lays out everything active in the scene.
void RebuildAll();
}  // namespace LayoutRebuilder

}  // namespace eng

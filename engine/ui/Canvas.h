#pragma once
// A surface that UI graphics draw on. A root canvas (no enabled canvas above it) covers the whole
// screen; its size in UI units is the screen size divided by its scaler's scale factor. A nested
// canvas draws with its root's layer and order unless it overrides sorting.
//
// Both render modes map the canvas straight onto the screen in pixels: the UI camera of the
// camera mode only matters to its culling mask, which the render module keeps.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Vector.h"
#include "engine/ui/Affine2D.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
ENG_ENUM_MEMBERS(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                 {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera})

class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  // Logs an unknown layer name and keeps it; the canvas then draws on the default layer.
  void SetSortingLayerName(std::string name);
  // The layer's index, lowest first (0 for an unknown name).
  int sortingLayerID() const;
  void SetSortingLayerID(int index);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  // The nearest enabled canvas above this one's object; null for a root canvas.
  Canvas* parentCanvas() const;
  Canvas* rootCanvas() const;
  // Whose layer and order this canvas's graphics draw with: itself when it is a root or overrides
  // sorting, else its parent's.
  const Canvas* sortingCanvas() const;

  // UI units to pixels: the root's scaler's factor for the current screen (1 without a scaler).
  float scaleFactor() const;
  // The root canvas's size in UI units (for a nested canvas: its root's).
  Vector2 size() const;
  // From the root canvas's local units to screen pixels.
  Affine2D ScreenMatrix() const;

  static void DeclareFields(Fields<Canvas>& f) {
    f.Add("renderMode", &Canvas::renderMode_);
    f.Add("sortingLayerName", &Canvas::sortingLayerName_);
    f.Add("sortingOrder", &Canvas::sortingOrder_);
    f.Add("overrideSorting", &Canvas::overrideSorting_);
  }

 protected:
  void Awake() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace eng

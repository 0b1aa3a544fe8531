#pragma once
// Draws the renderers below this object (particles, trails, 3D text) above the canvas they sit in,
// and clips its particles to that canvas's rectangle. Applies when it starts and again one frame
// after each enable, so renderers made during the first frame are included.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/render/Vector4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class SortOrder : public eng::Component {
  ENG_COMPONENT(SortOrder)
 public:
  // Renderers draw this far above the canvas.
  static constexpr int kOrderAboveCanvas = 10;
  static constexpr const char* kClipRect = "_ClipRect";
  static constexpr const char* kClipKeyword = "UI_CLIP";

  // Set in the template, else the root sort-override canvas above the object.
  eng::Ref<eng::Canvas> parentCanvas;
  // The canvas's rectangle: particles are clipped to it.
  eng::Ref<eng::RectTransform> maskRect;

  // Sorts and clips now; nothing (and no failure) without a canvas.
  void Apply();
  // (xMin, yMin, xMax, yMax) of the clip rectangle in world units.
  eng::Vector4 ClipRect() const;

  static void DeclareFields(eng::Fields<SortOrder>& f) {
    f.Add("parentCanvas", &SortOrder::parentCanvas);
    f.Add("maskRect", &SortOrder::maskRect);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Takes the root sort-override canvas above the object when none is set; false when there is none.
  bool FindCanvas();
  eng::Routine ApplyNextFrame();
};

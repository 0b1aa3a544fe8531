/*
 * Fixes the direction of the shared row-or-column code by passing false for isVertical, so axis 0
 * runs along the row and axis 1 across it.
 */
#pragma once
// Children side by side from the left (see HorizontalOrVerticalLayoutGroup).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(HorizontalLayoutGroup)
 public:
  void CalculateLayoutInputHorizontal() override {
    // Fills the child list that this and the three later steps read.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

  static void DeclareFields(Fields<HorizontalLayoutGroup>& f) {
    f.Include<HorizontalOrVerticalLayoutGroup>();
  }
};

}  // namespace eng

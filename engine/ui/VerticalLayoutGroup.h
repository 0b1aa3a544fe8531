/*
 * Binds the shared row-or-column layout code to a vertical stack: each override passes axis 0 for
 * horizontal or 1 for vertical.
 */
#pragma once
// Children stacked from the top (see HorizontalOrVerticalLayoutGroup).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(VerticalLayoutGroup)
 public:
  void CalculateLayoutInputHorizontal() override {
    // The LayoutGroup base step runs in the horizontal pass only, before axis 0 is measured.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

  static void DeclareFields(Fields<VerticalLayoutGroup>& f) { f.Include<HorizontalOrVerticalLayoutGroup>(); }
};

}  // namespace eng

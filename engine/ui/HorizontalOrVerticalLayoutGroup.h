#pragma once
// Children in one row (horizontal) or one column (vertical), spacing apart. Along the row the
// children get sizes between their min and preferred sizes as room allows, and room beyond the
// preferred sizes goes to the flexible ones (force-expand makes every child flexible). Across the
// row each child fills the padded box when it is flexible, else takes its preferred size. Without
// size control a child keeps its own size and only moves.
#include "engine/kernel/Fields.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  // May be negative: children overlap.
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool on) { childForceExpandWidth_ = on; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool on) { childForceExpandHeight_ = on; }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool on) { childControlWidth_ = on; }
  bool childControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool on) { childControlHeight_ = on; }

  static void DeclareFields(Fields<HorizontalOrVerticalLayoutGroup>& f) {
    f.Include<LayoutGroup>();
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing_);
    f.Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_);
    f.Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_);
    f.Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_);
    f.Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_);
  }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  struct ChildSizes {
    float min;
    float preferred;
    float flexible;
  };
  ChildSizes SizesOf(const RectTransform& child, int axis) const;

  float spacing_ = 0;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
};

}  // namespace eng

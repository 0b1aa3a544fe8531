#pragma once
// Base of the components that place their object's children: padding, where the children sit
// when they do not fill the box, and the sizes the group itself reports to layout.
//
// The children laid out are the active ones with a box that do not ignore layout. Each placed
// child is anchored to the group's top-left corner, x growing right and y growing down from it.
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  int paddingLeft() const { return paddingLeft_; }
  int paddingRight() const { return paddingRight_; }
  int paddingTop() const { return paddingTop_; }
  int paddingBottom() const { return paddingBottom_; }
  void SetPadding(int left, int right, int top, int bottom);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor anchor) { childAlignment_ = anchor; }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  static void DeclareFields(Fields<LayoutGroup>& f) {
    f.Add("paddingLeft", &LayoutGroup::paddingLeft_);
    f.Add("paddingRight", &LayoutGroup::paddingRight_);
    f.Add("paddingTop", &LayoutGroup::paddingTop_);
    f.Add("paddingBottom", &LayoutGroup::paddingBottom_);
    f.Add("childAlignment", &LayoutGroup::childAlignment_);
  }

 protected:
  // Axis 0 is horizontal, 1 vertical.
  float padding(int axis) const {
    return static_cast<float>(axis == 0 ? paddingLeft_ + paddingRight_ : paddingTop_ + paddingBottom_);
  }
  float paddingStart(int axis) const { return static_cast<float>(axis == 0 ? paddingLeft_ : paddingTop_); }
  float Alignment(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : FractionFromTop(childAlignment_);
  }
  float OwnSize(int axis) const;
  // Where content of that size (padding excluded) starts, from the group's top or left edge.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetLayoutInput(float min, float preferred, float flexible, int axis);
  float totalMin(int axis) const { return totalMin_[axis]; }
  float totalPreferred(int axis) const { return totalPreferred_[axis]; }
  float totalFlexible(int axis) const { return totalFlexible_[axis]; }
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  // Places a child at pos from the start edge, with that size (or its own size when size < 0).
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

 private:
  void CollectChildren();

  int paddingLeft_ = 0;
  int paddingRight_ = 0;
  int paddingTop_ = 0;
  int paddingBottom_ = 0;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
  std::vector<RectTransform*> rectChildren_;  // valid during one layout pass
};

}  // namespace eng

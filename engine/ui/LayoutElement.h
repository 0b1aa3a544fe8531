/*
 * Stores layout sizes by hand and returns them unchanged through the layout interfaces. Nothing is
 * computed, so the inherited calculation calls stay empty. The setters only store: they start no
 * layout pass, and a new value counts once layout next reads it.
 */
#pragma once
// Overrides the sizes an object reports to layout (priority 1 over graphics and groups). A value
// below 0 leaves that size to the other elements; ignoreLayout takes the object out of groups.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/ui/LayoutInterfaces.h"

namespace eng {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
  ENG_COMPONENT(LayoutElement)
 public:
  // Needed because the interface's default of 0 for min and preferred sizes is a real answer,
  // while a negative value means no opinion.
  static constexpr float kUnset = -1;

  // LayoutGroup asks this while collecting children, and skips disabled components, so disabling
  // this element also puts the object back into its group.
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
  // The higher priority wins even with a smaller size: a preferred width of 80 here beats 200 from
  // an image at priority 0. On a tie the larger value counts.
  int layoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int p) { layoutPriority_ = p; }

  static void DeclareFields(Fields<LayoutElement>& f) {
    f.Add("ignoreLayout", &LayoutElement::ignoreLayout_);
    f.Add("minWidth", &LayoutElement::minWidth_);
    f.Add("minHeight", &LayoutElement::minHeight_);
    f.Add("preferredWidth", &LayoutElement::preferredWidth_);
    f.Add("preferredHeight", &LayoutElement::preferredHeight_);
    f.Add("flexibleWidth", &LayoutElement::flexibleWidth_);
    f.Add("flexibleHeight", &LayoutElement::flexibleHeight_);
    f.Add("layoutPriority", &LayoutElement::layoutPriority_);
  }

 private:
  bool ignoreLayout_ = false;
  // All six sizes start unset, so a newly added element changes no size until a setter or a loaded
  // field gives it one.
  float minWidth_ = kUnset;
  float minHeight_ = kUnset;
  float preferredWidth_ = kUnset;
  float preferredHeight_ = kUnset;
  float flexibleWidth_ = kUnset;
  float flexibleHeight_ = kUnset;
  int layoutPriority_ = 1;
};

}  // namespace eng

#pragma once
// Sizes its own box to what its layout elements ask for (a text's preferred size, a group's total),
// on each axis independently.
#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/ui/LayoutInterfaces.h"

namespace eng {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
ENG_ENUM_MEMBERS(FitMode, {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize},
                 {"PreferredSize", FitMode::PreferredSize})

class ContentSizeFitter : public Component, public ILayoutSelfController {
  ENG_COMPONENT(ContentSizeFitter)
 public:
  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode) { horizontalFit_ = mode; }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode) { verticalFit_ = mode; }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  static void DeclareFields(Fields<ContentSizeFitter>& f) {
    f.Add("horizontalFit", &ContentSizeFitter::horizontalFit_);
    f.Add("verticalFit", &ContentSizeFitter::verticalFit_);
  }

 private:
  void Fit(int axis);

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace eng

/*
 * Sets its own box to the minimum or preferred size LayoutUtility reports, one axis per call; an
 * unconstrained axis, or an object without a RectTransform, is left as it is.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  RectTransform* rt = GetComponent<RectTransform>();
  if (mode == FitMode::Unconstrained || !rt) return;
  const RectAxis a = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, a) : LayoutUtility::GetPreferredSize(*rt, a);
  rt->SetSizeWithCurrentAnchors(a, size);
}

}  // namespace eng

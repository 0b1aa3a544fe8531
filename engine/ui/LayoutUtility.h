#pragma once
// The sizes the layout elements of an object ask for, combined (see LayoutInterfaces.h).
#include "engine/ui/RectTransform.h"

namespace eng {

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, RectAxis axis);
// At least the min size.
float GetPreferredSize(const RectTransform& rect, RectAxis axis);
float GetFlexibleSize(const RectTransform& rect, RectAxis axis);

inline float GetMinWidth(const RectTransform& r) {
  return GetMinSize(r, RectAxis::Horizontal);
}
inline float GetPreferredWidth(const RectTransform& r) {
  return GetPreferredSize(r, RectAxis::Horizontal);
}
inline float GetFlexibleWidth(const RectTransform& r) {
  return GetFlexibleSize(r, RectAxis::Horizontal);
}
inline float GetMinHeight(const RectTransform& r) {
  return GetMinSize(r, RectAxis::Vertical);
}
inline float GetPreferredHeight(const RectTransform& r) {
  return GetPreferredSize(r, RectAxis::Vertical);
}
inline float GetFlexibleHeight(const RectTransform& r) {
  return GetFlexibleSize(r, RectAxis::Vertical);
}
}  // namespace LayoutUtility

}  // namespace eng

/*
 * Keeps one stored number inside a range and mirrors it in the anchors of a fill and a handle box.
 * Value and range setters end in Set, which clamps, stores, redraws and then notifies. Presses and
 * drags become a fraction along the track and take the same path through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/GameObject.h"

namespace eng {
namespace {
float& Along(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its fraction of the range has changed: with a
  // maximum of 10, the value 5 goes from 0.5 to 0 as the minimum rises from 0 to 5.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Clamped(float v) const {
  // The limits may come in reverse order, and std::clamp needs the lower one first.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  float clamped = std::clamp(v, lo, hi);
  if (wholeNumbers_) clamped = std::round(clamped);
  return clamped;
}

float Slider::value() const {
  return Clamped(value_);
}

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  if (next == value_) return;
  // Stored and drawn before the signal, so a listener that reads value() sees the new number.
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  // With reversed limits both differences are negative and the fraction still holds: 4 between 10
  // and 0 gives 0.6.
  return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
  SetValue(std::lerp(minValue_, maxValue_, std::clamp(v, 0.0f, 1.0f)));
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
  // At fraction 0.25 a reversed slider fills from 0.75 to 1 and puts its handle at 0.75.
  const float at = reversed() ? 1 - normalizedValue() : normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = Vector2::zero();
    Vector2 hi = Vector2::one();
    if (reversed())
      Along(lo, axis()) = at;
    else
      Along(hi, axis()) = at;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = Vector2::zero();
    Vector2 hi = Vector2::one();
    Along(lo, axis()) = Along(hi, axis()) = at;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerButton::Left;
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  // The area the handle or the fill moves in is the track; without either, the slider's own box.
  const RectTransform* track = nullptr;
  if (const RectTransform* handle = handleRect_.Get()) track = handle->parentRect();
  if (!track)
    if (const RectTransform* fill = fillRect_.Get()) track = fill->parentRect();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  const Rect r = track->rect();
  const Vector2 local = track->ScreenPointToLocal(eventData.position);
  const float extent = axis() == 0 ? r.width : r.height;
  if (extent <= 0) return;
  // With r.x at -100 and a width of 200, a local.x of 50 gives 0.75, which a reversed slider sets
  // as 0.25.
  const float along = axis() == 0 ? (local.x - r.x) / extent : (local.y - r.y) / extent;
  const float t = std::clamp(along, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  // The base takes the selection and records the press before the value moves.
  Selectable::OnPointerDown(eventData);
  // The value follows the finger from the first move, not from past the drag threshold.
  eventData.useDragThreshold = false;
  SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (MayDrag(eventData)) SetFromPointer(eventData);
}

}  // namespace eng

#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Time.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

// Sizes within this of each other count as equal, so a content exactly as large as its view
// does not flicker between the ends.
constexpr float kSizeSlack = 0.001f;
// Under this much offset the content is taken to sit at its end.
constexpr float kOffsetSlack = 0.001f;
// A pull past the end moves the content less the further it goes: at one view length of pull
// the content has gone about a third of it.
constexpr float kRubberFactor = 0.55f;
// A wheel scroll springs back this many times slower than a release, so scrolling feels smooth.
constexpr float kScrollElasticitySlowdown = 3;
// How quickly the drag velocity follows the measured one: the weight of one second.
constexpr float kDragVelocityResponse = 10;

float& Along(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float a = std::abs(overStretching) * kRubberFactor / viewSize + 1;
  return (1 - 1 / a) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::BoundsPair ScrollRect::ComputeBounds() const {
  BoundsPair out;
  const RectTransform* view = viewRect();
  if (!view) return out;
  const Rect vr = view->rect();
  out.view = {vr.position(), vr.position() + vr.size()};
  const RectTransform* c = content_.Get();
  if (!c) return out;

  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  const Affine2D toView = view->worldToLocalMatrix();
  for (const Vector3& corner : c->GetWorldCorners()) {
    const Vector3 p = toView.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // A content smaller than the view is treated as view-sized, grown about its pivot, so that it
  // rests where its pivot says (a top-pivoted list rests at the top).
  const Vector2 viewSize = out.view.size();
  const Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = Along(viewSize, axis) - (Along(hi, axis) - Along(lo, axis));
    if (excess > 0) {
      Along(lo, axis) -= excess * Along(pivot, axis);
      Along(hi, axis) += excess * (1 - Along(pivot, axis));
    }
  }
  out.content = {lo, hi};
  return out;
}

Rect ScrollRect::viewBounds() const {
  const Bounds b = ComputeBounds().view;
  return {b.min.x, b.min.y, b.size().x, b.size().y};
}

Rect ScrollRect::contentBounds() const {
  const Bounds b = ComputeBounds().content;
  return {b.min.x, b.min.y, b.size().x, b.size().y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted || !content_) return offset;
  const BoundsPair b = ComputeBounds();
  const bool moves[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!moves[axis]) continue;
    const float min = Along(b.content.min, axis) + Along(delta, axis);
    const float max = Along(b.content.max, axis) + Along(delta, axis);
    const float minOffset = Along(b.view.min, axis) - min;
    const float maxOffset = Along(b.view.max, axis) - max;
    // Horizontal content rests at its left end, vertical at its top, when both ends are past.
    if (axis == 0) {
      if (minOffset < -kOffsetSlack)
        Along(offset, axis) = minOffset;
      else if (maxOffset > kOffsetSlack)
        Along(offset, axis) = maxOffset;
    } else {
      if (maxOffset > kOffsetSlack)
        Along(offset, axis) = maxOffset;
      else if (minOffset < -kOffsetSlack)
        Along(offset, axis) = minOffset;
    }
  }
  return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
  const BoundsPair b = ComputeBounds();
  const float contentSize = Along(b.content.size(), axis);
  const float viewSize = Along(b.view.size(), axis);
  const float viewMin = Along(b.view.min, axis);
  const float contentMin = Along(b.content.min, axis);
  if (contentSize <= viewSize + kSizeSlack) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c) return;
  const BoundsPair b = ComputeBounds();
  const float hidden = Along(b.content.size(), axis) - Along(b.view.size(), axis);
  const float wantedMin = Along(b.view.min, axis) - value * hidden;
  Vector2 position = c->anchoredPosition();
  Along(position, axis) += wantedMin - Along(b.content.min, axis);
  if (position != c->anchoredPosition()) {
    c->SetAnchoredPosition(position);
    Along(velocity_, axis) = 0;
  }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::ShiftContent(Vector2 offset) {
  RectTransform* c = content_.Get();
  if (!c) return;
  c->SetAnchoredPosition(c->anchoredPosition() + offset);
  contentStartPosition_ += offset;
  prevPosition_ += offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive()) return;
  const RectTransform* view = viewRect();
  if (!view) return;
  pointerStartLocalCursor_ = view->ScreenPointToLocal(eventData.position);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !IsActive()) return;
  const RectTransform* view = viewRect();
  if (!view) return;
  const Vector2 pointerDelta = view->ScreenPointToLocal(eventData.position) - pointerStartLocalCursor_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  // Past an end the content follows the finger less and less.
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    const Vector2 viewSize = ComputeBounds().view.size();
    for (int axis = 0; axis < 2; ++axis)
      if (Along(offset, axis) != 0)
        Along(position, axis) -= RubberDelta(Along(offset, axis), Along(viewSize, axis));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive()) return;
  // Wheels report up as positive; content moves down to show what is above.
  Vector2 delta = eventData.scrollDelta;
  delta.y = -delta.y;
  // A one-axis view takes the larger of the two wheel axes as its own.
  if (vertical_ && !horizontal_) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  if (movementType_ == MovementType::Clamped)
    position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  scrolling_ = true;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::StopWhenPressed() {
  const EventSystem* events = EventSystem::current();
  if (!events || dragging_) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase != TouchPhase::Began) continue;
    const PointerEventData* pointer = events->pointer(touch.fingerId);
    if (pointer && pointer->pointerDrag.Get() == gameObject()) StopMovement();
  }
}

void ScrollRect::Glide(float deltaTime, Vector2 offset) {
  Vector2 position = content_->anchoredPosition();
  const bool moves[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = Along(velocity_, axis);
    if (!moves[axis]) {
      speed = 0;
      continue;
    }
    const float current = Along(position, axis);
    if (movementType_ == MovementType::Elastic && Along(offset, axis) != 0) {
      const float smoothTime = elasticity_ * (scrolling_ ? kScrollElasticitySlowdown : 1);
      Along(position, axis) =
          SmoothDamp(current, current + Along(offset, axis), speed, smoothTime, deltaTime);
      // The last fraction of a unit would take the spring ages without its speed: land instead.
      if (std::abs(speed) < kStopSpeed) {
        speed = 0;
        Along(position, axis) = current + Along(offset, axis);
      }
    } else if (inertia_) {
      speed *= std::pow(decelerationRate_, deltaTime);
      if (std::abs(speed) < kStopSpeed) speed = 0;
      Along(position, axis) += speed * deltaTime;
    } else {
      speed = 0;
    }
  }
  if (movementType_ == MovementType::Clamped)
    position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  StopWhenPressed();
  const float deltaTime = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2::zero());
  if (deltaTime > 0) {
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) Glide(deltaTime, offset);
    if (dragging_ && inertia_ && hasPrevData_) {
      const Vector2 measured = (c->anchoredPosition() - prevPosition_) / deltaTime;
      const float weight = std::min(1.0f, deltaTime * kDragVelocityResponse);
      velocity_ = velocity_ + (measured - velocity_) * weight;
    }
  }
  const BoundsPair b = ComputeBounds();
  if (!hasPrevData_ || b.view != prevViewBounds_ || b.content != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    // Listeners may move the content (a looping list wraps); what they leave is the new baseline.
    if (hasPrevData_) onValueChanged.Invoke(normalizedPosition());
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  if (const RectTransform* c = content_.Get()) prevPosition_ = c->anchoredPosition();
  const BoundsPair b = ComputeBounds();
  prevViewBounds_ = b.view;
  prevContentBounds_ = b.content;
  hasPrevData_ = true;
}

}  // namespace eng

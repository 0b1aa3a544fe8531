#pragma once
// A view that shows part of a larger content box and moves it under the finger.
//
// The content follows a drag one to one (in the view's units), keeps gliding after the release
// with inertia that decays by decelerationRate per second, and, with the elastic movement type,
// can be pulled past its ends with growing resistance and springs back when let go. Clamped
// movement never leaves the ends; unrestricted never springs back. Pressing a gliding view stops
// it, as a finger does on a phone.
//
// Velocity is in content units per second (the content's anchored position per second). Times are
// real time, so lists keep scrolling while the game is paused. Normalized positions run 0..1 per
// axis: horizontal 0 shows the left end, vertical 0 the bottom and 1 the top.
//
// Subclasses may override the drag hooks and LateUpdate, and call these from theirs.
#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Rect.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/kernel/Vector.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };
ENG_ENUM_MEMBERS(MovementType, {"Unrestricted", MovementType::Unrestricted},
                 {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped})

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENG_COMPONENT(ScrollRect)
 public:
  // Speeds below this many units per second count as stopped.
  static constexpr float kStopSpeed = 1;

  // The normalized position, whenever the content or either box moved during the last frame.
  Signal<Vector2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  // The box the content is seen through: the viewport, or this object's own box without one.
  RectTransform* viewRect() const;

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Seconds the elastic spring takes to bring the content back, roughly.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The fraction of its speed a glide keeps after one second.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  // Content units per unit of wheel scroll.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  // Moves the content along the scrolling axes only (the others keep their value).
  virtual void SetContentAnchoredPosition(Vector2 position);
  // Moves the content by offset as if it had always been there: a drag in progress and the
  // measured velocity carry on undisturbed (looping lists use it to wrap around).
  void ShiftContent(Vector2 offset);

  // The view's box and the content's bounds in the view's local units. The content's bounds are at
  // least as large as the view, grown about the content's pivot.
  Rect viewBounds() const;
  Rect contentBounds() const;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  // A wheel or trackpad scroll: positive y shows what lies above.
  void OnScroll(PointerEventData& eventData) override;

  static void DeclareFields(Fields<ScrollRect>& f) {
    f.Add("content", &ScrollRect::content_);
    f.Add("viewport", &ScrollRect::viewport_);
    f.Add("horizontal", &ScrollRect::horizontal_);
    f.Add("vertical", &ScrollRect::vertical_);
    f.Add("movementType", &ScrollRect::movementType_);
    f.Add("elasticity", &ScrollRect::elasticity_);
    f.Add("inertia", &ScrollRect::inertia_);
    f.Add("decelerationRate", &ScrollRect::decelerationRate_);
    f.Add("scrollSensitivity", &ScrollRect::scrollSensitivity_);
  }

 protected:
  void OnDisable() override;
  // Glides, springs back, measures the drag velocity and reports changes.
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min;
    Vector2 max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  struct BoundsPair {
    Bounds view;
    Bounds content;
  };

  bool IsActive() const { return isActiveAndEnabled() && content_; }
  BoundsPair ComputeBounds() const;
  // How far the content must move so that it covers the view, were it moved by delta first.
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void StopWhenPressed();
  void Glide(float deltaTime, Vector2 offset);
  void UpdatePrevData();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;

  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;  // a wheel scroll this frame: the spring is softer
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Bounds prevViewBounds_;
  Bounds prevContentBounds_;
  bool hasPrevData_ = false;
};

}  // namespace eng

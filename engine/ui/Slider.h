/*
 * Adds a range, a stored value and two optional boxes to a selectable control that also takes
 * drags. Changes to the value or its limits pass through the private Set, whose flag decides
 * whether listeners hear of them. The direction picks the axis and the end from which the value
 * grows.
 */
#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the slider.
// Its fill box stretches from the start to the value and its handle sits at the value.
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

// Each name runs from the minValue end to the maxValue end.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENG_ENUM_MEMBERS(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight},
                 {"RightToLeft", SliderDirection::RightToLeft}, {"BottomToTop", SliderDirection::BottomToTop},
                 {"TopToBottom", SliderDirection::TopToBottom})

class Slider : public Selectable, public IDragHandler {
  ENG_COMPONENT(Slider)
 public:
  // Carries the clamped and rounded value, and fires only when that differs from the stored one.
  Signal<float> onValueChanged;

  float minValue() const { return minValue_; }
  // Moving a limit fits the stored value to the new range, so this can fire onValueChanged.
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; }

  // Clamped to min..max, rounded when wholeNumbers.
  float value() const;
  void SetValue(float v) { Set(v, true); }
  // The fill and handle still move; only the signal is left out.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  static void DeclareFields(Fields<Slider>& f) {
    f.Include<Selectable>();
    f.Add("minValue", &Slider::minValue_);
    f.Add("maxValue", &Slider::maxValue_);
    f.Add("wholeNumbers", &Slider::wholeNumbers_);
    f.Add("value", &Slider::value_);
    f.Add("direction", &Slider::direction_);
    f.Add("fillRect", &Slider::fillRect_);
    f.Add("handleRect", &Slider::handleRect_);
  }

 protected:
  // The declared fields are bound to the members and not to the setters, so the boxes are placed
  // from them here.
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  bool reversed() const;
  // 0 is horizontal and 1 is vertical.
  int axis() const;
  bool MayDrag(const PointerEventData& eventData) const;
  void SetFromPointer(const PointerEventData& eventData);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  // Either box may be missing; UpdateVisuals skips it.
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace eng

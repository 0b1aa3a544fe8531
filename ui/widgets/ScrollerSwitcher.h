#pragma once
// Hands one vertical drag between a child scroll view and the parent scroll view it sits in: the
// child scrolls until it reaches an end, then the same gesture carries on in the parent, and back.
#include <optional>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"

class ScrollerSwitcher : public eng::Component,
                         public eng::IBeginDragHandler,
                         public eng::IDragHandler,
                         public eng::IEndDragHandler {
  ENG_COMPONENT(ScrollerSwitcher)
 public:
  // The child hands over to the parent once the parent has moved this far from its bottom.
  static constexpr float kParentLeftBottom = 0.01f;

  eng::Ref<eng::ScrollRect> parent;
  eng::Ref<eng::ScrollRect> child;

  // The view the drag goes to now.
  eng::ScrollRect* scroller() const { return _scroller.Get(); }

  void OnBeginDrag(eng::PointerEventData& eventData) override;
  void OnDrag(eng::PointerEventData& eventData) override;
  void OnEndDrag(eng::PointerEventData& eventData) override;

  static void DeclareFields(eng::Fields<ScrollerSwitcher>& f) {
    f.Add("parent", &ScrollerSwitcher::parent);
    f.Add("child", &ScrollerSwitcher::child);
  }

 protected:
  void Start() override { _scroller = parent; }

 private:
  // Ends the drag in `from`, parks it at settleAt when given, and lets `to` take the drag over.
  void HandOver(eng::ScrollRect& from, eng::ScrollRect* to, eng::PointerEventData& eventData,
                std::optional<float> settleAt = std::nullopt);

  eng::Ref<eng::ScrollRect> _scroller;
};

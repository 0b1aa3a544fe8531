/*
 * Counts drags in DFlag and lets a timer, restarted at the end of a drag, decide when the list has
 * settled.
 */
#include "ui/widgets/ScrollViewForList.h"

#include <algorithm>
#include <cmath>

void ScrollViewForList::OnBeginDrag(eng::PointerEventData& eventData) {
  ScrollRect::OnBeginDrag(eventData);
  state = ListDragState::OnDrag;
  OnListDragChaned.Invoke(ListDragState::OnDrag);
  DFlag = std::min(kMaxDrags, DFlag + 1);
}

void ScrollViewForList::OnEndDrag(eng::PointerEventData& eventData) {
  ScrollRect::OnEndDrag(eventData);
  // One timer at most: the wait counts from the latest release.
  if (ev) GameClock::Instance()->RemoveClock(ev);
  eng::Ref<ScrollViewForList> self(this);
  ev = GameClock::Instance()->CreateClock(
      kSettleSeconds, 1,
      [self] {
        if (self) self->Settle();
      },
      false, ClockEventType::None);
  DFlag = std::max(0, DFlag - 1);
}

void ScrollViewForList::Settle() {
  ev.reset();
  // A drag begun during the wait has raised DFlag to 1, so Stop is left to that drag's own
  // release.
  if (DFlag != 0) return;
  state = ListDragState::Stop;
  OnListDragChaned.Invoke(ListDragState::Stop);
}

void ScrollViewForList::LateUpdate() {
  ScrollRect::LateUpdate();
  const eng::Vector2 v = velocity();
  // The sign is kept and y is cleared: (-5000, 30) becomes (-4000, 0).
  if (std::abs(v.x) > kMaxHorizontalSpeed) SetVelocity({std::copysign(kMaxHorizontalSpeed, v.x), 0});
}

void ScrollViewForList::OnDestroy() {
  if (ev) GameClock::Instance()->RemoveClock(ev);
  ev.reset();
  ScrollRect::OnDestroy();
}

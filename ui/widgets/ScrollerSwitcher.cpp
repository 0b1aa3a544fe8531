/*
 * Routes drag events to the view held in _scroller, which Start sets to the parent. OnDrag moves
 * that view first, then checks whether the other should take over. HandOver closes the drag in one
 * view and opens it in the other, so the final OnEndDrag reaches the view that was opened last.
 */
#include "ui/widgets/ScrollerSwitcher.h"

void ScrollerSwitcher::OnBeginDrag(eng::PointerEventData& eventData) {
  if (eng::ScrollRect* view = _scroller.Get()) view->OnBeginDrag(eventData);
}

void ScrollerSwitcher::OnEndDrag(eng::PointerEventData& eventData) {
  if (eng::ScrollRect* view = _scroller.Get()) view->OnEndDrag(eventData);
}

void ScrollerSwitcher::OnDrag(eng::PointerEventData& eventData) {
  eng::ScrollRect* view = _scroller.Get();
  eng::ScrollRect* up = parent.Get();
  eng::ScrollRect* down = child.Get();
  if (!view || !up || !down) return;
  view->OnDrag(eventData);
  // A delta of exactly 0, as in a purely sideways move, counts as pulling up.
  const bool pullingDown = eventData.delta.y < 0;
  if (pullingDown) {
    // Position 1 is the top: a child at 0.4 still has content above, so it scrolls before the
    // parent does.
    if (view == up && down->verticalNormalizedPosition() < 1) {
      HandOver(*up, down, eventData);
    } else if (view == down && down->verticalNormalizedPosition() >= 1) {
      HandOver(*down, up, eventData, 1.0f);
    }
  } else {
    if (view == up && up->verticalNormalizedPosition() <= 0) {
      HandOver(*up, down, eventData, 0.0f);
    } else if (view == down && up->verticalNormalizedPosition() > kParentLeftBottom) {
      HandOver(*down, up, eventData);
    }
  }
}

void ScrollerSwitcher::HandOver(eng::ScrollRect& from, eng::ScrollRect* to, eng::PointerEventData& eventData,
                                std::optional<float> settleAt) {
  // Ended and stopped before parking, so that leftover speed cannot carry the view off settleAt.
  from.OnEndDrag(eventData);
  from.StopMovement();
  if (settleAt) from.SetVerticalNormalizedPosition(*settleAt);
  _scroller = to;
  to->OnBeginDrag(eventData);
}

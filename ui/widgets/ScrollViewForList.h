#pragma once
// A scroll view that reports when dragging has really ended: Stop comes 0.5 s of game time after
// the last drag lets go, so a quick second drag keeps the list in OnDrag. Horizontal flings are
// capped at 4000 units per second.
#include "core/GameClock.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/ScrollRect.h"

enum class ListDragState { Stop = 0, OnDrag = 1 };
ENG_ENUM_MEMBERS(ListDragState, {"Stop", ListDragState::Stop}, {"OnDrag", ListDragState::OnDrag})

class ScrollViewForList : public eng::ScrollRect {
  ENG_COMPONENT(ScrollViewForList)
 public:
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr float kMaxHorizontalSpeed = 4000;
  static constexpr int kMaxDrags = 2;

  eng::Signal<ListDragState> OnListDragChaned;
  // Drags in progress, 0..2.
  int DFlag = 0;
  ListDragState state = ListDragState::Stop;
  // The pending settle timer.
  GameClock::ClockEventPtr ev;

  void OnBeginDrag(eng::PointerEventData& eventData) override;
  void OnEndDrag(eng::PointerEventData& eventData) override;

  static void DeclareFields(eng::Fields<ScrollViewForList>& f) { f.Include<eng::ScrollRect>(); }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Settle();
};

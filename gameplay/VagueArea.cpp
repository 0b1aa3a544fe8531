/*
 * Fits the touch area to its tile and passes pointer events on to it. Awake must have set rect
 * before Init runs, or Init stores the tile and leaves the size alone.
 */
#include "gameplay/VagueArea.h"

#include "core/ConfigId.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/PathItem.h"

void VagueArea::Init(PathItem* _item) {
  item = eng::Ref<PathItem>(_item);
  if (!rect || !_item) return;
  const float reach = _item->LaneReach();
  const float height =
      _item->Height() + FieldMetrics::DefaultLength() * FieldMetrics::Config(ConfigId::TouchAreaExtension) + reach;
  rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
  rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void VagueArea::OnPointerDown(eng::PointerEventData& eventData) {
  if (item) item->OnPointerDown(eventData);
}
// A click and a drag's beginning are handed on as presses too, so one touch can reach the tile's
// OnPointerDown more than once.
void VagueArea::OnPointerClick(eng::PointerEventData& eventData) {
  if (item) item->OnPointerDown(eventData);
}
void VagueArea::OnBeginDrag(eng::PointerEventData& eventData) {
  if (item) item->OnPointerDown(eventData);
}
void VagueArea::OnPointerUp(eng::PointerEventData& eventData) {
  if (item) item->OnPointerUp(eventData);
}
void VagueArea::OnPointerExit(eng::PointerEventData& eventData) {
  if (item) item->OnPointerExit(eventData);
}

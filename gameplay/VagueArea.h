#pragma once
// The enlarged touch area of a tile: it reaches above the tile, and further in the edge lanes, so
// that a finger a little late or off still finds the tile. It hands every pointer event to the tile.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

class PathItem;

class VagueArea : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IPointerClickHandler,
                  public eng::IBeginDragHandler,
                  public eng::IDragHandler,
                  public eng::IPointerUpHandler,
                  public eng::IPointerExitHandler {
  ENG_COMPONENT(VagueArea)
 public:
  eng::Ref<PathItem> item;
  eng::Ref<eng::RectTransform> rect;

  // Spans the tile from its bottom to DL x the touch-area extension (plus the lane's reach) above its top.
  void Init(PathItem* _item);

  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerClick(eng::PointerEventData& eventData) override;
  void OnBeginDrag(eng::PointerEventData& eventData) override;
  // Only so that drags begin here; the tile follows no finger.
  void OnDrag(eng::PointerEventData&) override {}
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void OnPointerExit(eng::PointerEventData& eventData) override;

  static void DeclareFields(eng::Fields<VagueArea>&) {}

 protected:
  void Awake() override { rect = eng::RectOf(gameObject()); }
};

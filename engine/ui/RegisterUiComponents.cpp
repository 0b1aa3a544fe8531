/*
 * Prepares the UI module for use: the render module registers first, then gets a function that
 * finds an object's world position from its rect, and the UI component types then enter the field
 * registry.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/kernel/Fields.h"
#include "engine/render/ObjectPlacement.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/ui.h"

namespace eng {

void RegisterUiComponents() {
  // Particles and trails live inside the UI: the render module learns their places from the
  // rect boxes, which it cannot include itself.
  RegisterRenderComponents();
  // The lambda captures nothing, so it depends on no object's lifetime. An object without a rect
  // is placed at the world origin instead of failing.
  ObjectPlacement::SetWorldPositionSource([](const GameObject& object) {
    const RectTransform* rect = RectOf(&object);
    return rect ? rect->position() : Vector3::zero();
  });
  // A new UI component type needs its own line in this list before templates can create it.
  FieldRegistry::Register<RectTransform>();
  FieldRegistry::Register<Canvas>();
  FieldRegistry::Register<CanvasScaler>();
  FieldRegistry::Register<GraphicRaycaster>();
  FieldRegistry::Register<CanvasGroup>();
  FieldRegistry::Register<Image>();
  FieldRegistry::Register<Text>();
  FieldRegistry::Register<TextMesh>();
  FieldRegistry::Register<Mask>();
  FieldRegistry::Register<RectMask2D>();
  FieldRegistry::Register<Button>();
  FieldRegistry::Register<Toggle>();
  FieldRegistry::Register<ToggleGroup>();
  FieldRegistry::Register<Slider>();
  FieldRegistry::Register<InputField>();
  FieldRegistry::Register<LayoutElement>();
  FieldRegistry::Register<HorizontalLayoutGroup>();
  FieldRegistry::Register<VerticalLayoutGroup>();
  FieldRegistry::Register<GridLayoutGroup>();
  FieldRegistry::Register<ContentSizeFitter>();
  FieldRegistry::Register<Animator>();
  FieldRegistry::Register<EventSystem>();
  FieldRegistry::Register<ScrollRect>();
  FieldRegistry::Register<RecyclingListView>();
  FieldRegistry::Register<ListCellView>();
}

}  // namespace eng

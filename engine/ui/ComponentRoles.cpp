#include "engine/ui/ComponentRoles.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/kernel/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

template <class T>
uint32_t If(const Component& c, uint32_t role) {
  return dynamic_cast<const T*>(&c) ? role : 0;
}

uint32_t Classify(const Component& c) {
  using namespace UiRole;
  return If<RectTransform>(c, kRectTransform) | If<Canvas>(c, kCanvas) | If<CanvasGroup>(c, kCanvasGroup) |
         If<GraphicRaycaster>(c, kGraphicRaycaster) | If<Mask>(c, kMask) | If<RectMask2D>(c, kRectMask2D) |
         If<Graphic>(c, kGraphic) | If<Renderer>(c, kRenderer) | If<ILayoutController>(c, kLayoutController) |
         If<ILayoutSelfController>(c, kLayoutSelfController) | If<ILayoutElement>(c, kLayoutElement) |
         If<ILayoutIgnorer>(c, kLayoutIgnorer) | If<Text>(c, kText);
}

}  // namespace

uint32_t RolesOf(const Component& component) {
  // Facts about types never change, so the memo is never cleared. A small direct-mapped table in
  // front of the map answers almost every call; the map keys on the address of the type's
  // type_info (its hash_code would hash the name). Main thread only, as the whole UI is.
  struct Slot {
    const std::type_info* type = nullptr;
    uint32_t roles = 0;
  };
  constexpr size_t kSlots = 64;
  static Slot slots[kSlots];
  static std::unordered_map<const std::type_info*, uint32_t> roles;
  const std::type_info* type = &typeid(component);
  Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
  if (slot.type == type) return slot.roles;
  auto it = roles.find(type);
  if (it == roles.end()) it = roles.emplace(type, Classify(component)).first;
  slot = {type, it->second};
  return it->second;
}

Component* FirstWithRole(const GameObject& object, uint32_t role) {
  for (const auto& c : object.components())
    if (!c->IsDestroying() && (RolesOf(*c) & role)) return c.get();
  return nullptr;
}

}  // namespace eng

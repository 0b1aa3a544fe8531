#pragma once
// What a component is to the UI (a box, a canvas, a graphic, a layout controller, ...), looked up
// by its dynamic type once and remembered: the per-frame walks ask this of every component, and a
// dynamic_cast per kind per component would cost more than the rest of the walk together.
#include <cstdint>

namespace eng {

class Component;
class GameObject;
class RectTransform;

namespace UiRole {
inline constexpr uint32_t kRectTransform = 1u << 0;
inline constexpr uint32_t kCanvas = 1u << 1;
inline constexpr uint32_t kCanvasGroup = 1u << 2;
inline constexpr uint32_t kGraphicRaycaster = 1u << 3;
inline constexpr uint32_t kMask = 1u << 4;
inline constexpr uint32_t kRectMask2D = 1u << 5;
inline constexpr uint32_t kGraphic = 1u << 6;
inline constexpr uint32_t kRenderer = 1u << 7;
inline constexpr uint32_t kLayoutController = 1u << 8;
inline constexpr uint32_t kLayoutSelfController = 1u << 9;
inline constexpr uint32_t kLayoutElement = 1u << 10;
inline constexpr uint32_t kLayoutIgnorer = 1u << 11;
inline constexpr uint32_t kText = 1u << 12;
}  // namespace UiRole

// The UiRole bits of the component's dynamic type.
uint32_t RolesOf(const Component& component);

// The first live component of the object with that role; null when there is none.
Component* FirstWithRole(const GameObject& object, uint32_t role);

}  // namespace eng

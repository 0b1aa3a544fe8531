#pragma once
// How a window class names its template:
//   class MainWnd : public Window<MainWnd> {
//    public:
//     static constexpr WindowPrefabAttribute kWindowPrefab{"MainWnd"};
//   };
#include <string>
#include <string_view>
#include <typeinfo>

struct WindowPrefabAttribute {
  std::string_view prefabName;
  constexpr std::string_view PrefabeName() const { return prefabName; }
};

// The readable name of a class, for messages.
std::string WindowClassName(const std::type_info& type);

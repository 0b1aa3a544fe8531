#pragma once
// The registry of open windows (shown or hidden), at most one per window class, and which of
// them is on top: the visible window on the highest layer, then the highest canvas order, then
// the last sibling. The list is sorted only when it changed since the last question.
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "ui/window/IWindow.h"

class WindowManager {
 public:
  using WindowPtr = std::shared_ptr<IWindow>;

  // The open windows, bottom first once sorted.
  static std::vector<WindowPtr>& AllWindows() { return AllOpenWindow; }
  static bool IsSortingOrderDirty() { return isSortingOrderDirty; }
  static void SetSortingOrderDirty() { isSortingOrderDirty = true; }

  // Replaces any open window of the same class. Null is ignored.
  static void Add(const WindowPtr& window);
  static void Remove(const IWindow* window);
  static void Remove(std::type_index type);

  // The topmost visible window, or null.
  static WindowPtr ActiveWindow();
  // Bottom first: windows without an object or canvas, then by layer, canvas order and sibling
  // index. Stable, so equal keys keep their order of opening.
  static void Sort();

  // Closing operations for screens that clear the stack; each works on a copy of the list, since
  // a window's Close removes it from the list.
  static void Close(std::type_index type);
  static void CloseAll();
  static void CloseAll(std::type_index except);
  static void CloseAll(const std::vector<WindowPtr>& keep);
  template <class T>
  static void CloseAll();
  // The open window of exactly that class, or null.
  template <class T>
  static std::shared_ptr<T> GetWindow();

  // Callbacks by window; kept for the screens, read by nothing here.
  static inline std::map<const IWindow*, std::function<void()>> popWindEvent;

 private:
  static inline std::vector<WindowPtr> AllOpenWindow;
  static inline bool isSortingOrderDirty = false;
};

template <class T>
void WindowManager::CloseAll() {
  const std::vector<WindowPtr> copy = AllOpenWindow;
  WindowPtr kept;
  for (const WindowPtr& w : copy) {
    if (w->WindowType() == std::type_index(typeid(T)))
      kept = w;
    else
      w->Close();
  }
  AllOpenWindow.clear();
  if (kept) {
    kept->Active();
    AllOpenWindow.push_back(kept);
  }
  SetSortingOrderDirty();
}

template <class T>
std::shared_ptr<T> WindowManager::GetWindow() {
  for (const WindowPtr& w : AllOpenWindow)
    if (w->WindowType() == std::type_index(typeid(T))) return std::static_pointer_cast<T>(w);
  return nullptr;
}

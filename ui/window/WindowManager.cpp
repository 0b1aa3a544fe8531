/*
 * Keeps the list of open windows and answers which one is on top. Adding, removing and the bulk
 * closes edit the list and mark its order stale; ActiveWindow then sorts on demand and scans from
 * the top end. The list and the stale flag are static, so all callers share them. Code that
 * changes a window's layer, canvas order or sibling index must call SetSortingOrderDirty itself,
 * because nothing here notices such a change.
 */
#include "ui/window/WindowManager.h"

#include <algorithm>
#include <tuple>

#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {

// The sort key of one entry; entries that cannot be placed (no object or no canvas) sort first.
std::tuple<int, int, int, int> SortKey(const IWindow& w) {
  const eng::GameObject* object = w.WndObject();
  const eng::Canvas* canvas = w.OwnCanvas();
  if (!object || !canvas) return {0, 0, 0, 0};
  // Fields compare left to right, so {1, 2, 0, 5} lands above {1, 1, 300, 9}: the layer decides
  // before canvas order is looked at.
  return {1, static_cast<int>(w.CanvasLayer()), canvas->sortingOrder(), object->GetSiblingIndex()};
}

}  // namespace

void WindowManager::Add(const WindowPtr& window) {
  if (!window) return;
  const std::type_index type = window->WindowType();
  std::erase_if(AllOpenWindow, [&](const WindowPtr& w) { return w->WindowType() == type; });
  AllOpenWindow.push_back(window);
  SetSortingOrderDirty();
}

void WindowManager::Remove(const IWindow* window) {
  std::erase_if(AllOpenWindow, [&](const WindowPtr& w) { return w.get() == window; });
  SetSortingOrderDirty();
}

void WindowManager::Remove(std::type_index type) {
  std::erase_if(AllOpenWindow, [&](const WindowPtr& w) { return w->WindowType() == type; });
  SetSortingOrderDirty();
}

WindowManager::WindowPtr WindowManager::ActiveWindow() {
  if (isSortingOrderDirty) {
    Sort();
    isSortingOrderDirty = false;
  }
  // Visibility is read on every call, so showing or hiding a window needs no re-sort.
  for (auto it = AllOpenWindow.rbegin(); it != AllOpenWindow.rend(); ++it)
    if ((*it)->Visible()) return *it;
  return nullptr;
}

void WindowManager::Sort() {
  std::vector<std::pair<std::tuple<int, int, int, int>, WindowPtr>> keyed;
  keyed.reserve(AllOpenWindow.size());
  // Keys are taken once, before sorting, so they cannot change between comparisons.
  for (const WindowPtr& w : AllOpenWindow) keyed.emplace_back(SortKey(*w), w);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) AllOpenWindow[i] = std::move(keyed[i].second);
}

void WindowManager::Close(std::type_index type) {
  // The copy also shares ownership, keeping the window alive until its Close returns.
  const std::vector<WindowPtr> copy = AllOpenWindow;
  for (const WindowPtr& w : copy)
    if (w->WindowType() == type) {
      w->Close();
      return;
    }
}

void WindowManager::CloseAll() {
  const std::vector<WindowPtr> copy = AllOpenWindow;
  for (const WindowPtr& w : copy) w->Close();
  AllOpenWindow.clear();
  SetSortingOrderDirty();
}

void WindowManager::CloseAll(std::type_index except) {
  const std::vector<WindowPtr> copy = AllOpenWindow;
  WindowPtr kept;
  for (const WindowPtr& w : copy) {
    if (w->WindowType() == except)
      kept = w;
    else
      w->Close();
  }
  AllOpenWindow.clear();
  if (kept) AllOpenWindow.push_back(kept);
  SetSortingOrderDirty();
}

void WindowManager::CloseAll(const std::vector<WindowPtr>& keep) {
  const std::vector<WindowPtr> copy = AllOpenWindow;
  std::vector<WindowPtr> kept;
  for (const WindowPtr& w : copy) {
    const bool keepIt = std::any_of(keep.begin(), keep.end(), [&](const WindowPtr& k) {
      // Matching is by class, so a listed window stays even if keep holds a different instance;
      // null entries match nothing.
      return k && k->WindowType() == w->WindowType();
    });
    if (keepIt)
      kept.push_back(w);
    else
      w->Close();
  }
  AllOpenWindow = std::move(kept);
  SetSortingOrderDirty();
}

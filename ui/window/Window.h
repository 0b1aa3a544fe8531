#pragma once
// Base of every screen window. T is the window class itself:
//
//   class MainWnd : public Window<MainWnd> {
//    public:
//     static constexpr WindowPrefabAttribute kWindowPrefab{"MainWnd"};
//     ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Main; }
//     bool OnOpen(std::any obj) override { ...find controls...; return Window::OnOpen(obj); }
//   };
//   GlobalFunc::OpenWnd<MainWnd>();
//   MainWnd::Instance()->Close();
//
// A window type has at most one instance at a time, and a fresh one for each opening: reading
// Instance while the window is not open makes a new T, so instance fields never survive a close,
// while the type's statics (template cache, saved culling mask) do.
//
// Open, Show and Hide call Active() (and so OnActive) on the window that has just become the
// topmost visible one; Close notifies no window, so a window uncovered by a close is not told.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Debuger/GameLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Template.h"
#include "ui/window/IWindow.h"
#include "ui/window/UIItem.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowPrefabAttribute.h"
#include "ui/window/WindowStyle.h"

namespace WindowDetail {

// The template of a window by name, loaded once per type; the cache keeps failures too, so a
// missing template is looked for only once.
using TemplateCache = std::map<std::string, std::shared_ptr<const eng::Template>>;
std::shared_ptr<const eng::Template> CachedTemplate(TemplateCache& cache, const std::string& name);
// Where a window object of that layer goes.
eng::GameObject* WindowParent(ECanvasLayer layer, const WindowStyle& style);
eng::Canvas* LayerCanvas(ECanvasLayer layer);
// The UI camera's mask into mask, when there is a UI camera.
void ReadCullingMask(int& mask);
void WriteCullingMask(int mask);
// Calls Active() on the top window when it is not the one noted before the change.
void ActivateNewTop(const std::shared_ptr<IWindow>& before);
// The shared resource bar as the window's style asks; nothing before the bar exists.
void ApplyResourceBarStyle(const WindowStyle& style, const eng::Canvas* ownCanvas);
void AddToUpdate(const std::shared_ptr<IWindow>& window);

}  // namespace WindowDetail

template <class T>
class Window : public IWindow {
 public:
  // The open window's instance, else a newly made one (which is not open until Open).
  static std::shared_ptr<T> Instance();
  // An instance is held and its window object exists (shown or hidden).
  static bool Exist() { return msInstance && msInstance->WndObject(); }
  // The registry's list.
  static std::vector<std::shared_ptr<IWindow>>& AllWindows() { return WindowManager::AllWindows(); }

  eng::GameObject* WndObject() const override { return mWndObject.Get(); }
  // The name the class declares; "" (with an error) when it declares none.
  std::string PrefabName() const override;
  bool Visible() const override {
    const eng::GameObject* o = mWndObject.Get();
    return o && o->activeSelf();
  }
  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::SubWindow; }
  eng::Canvas* OwnCanvas() const override { return WindowDetail::LayerCanvas(CanvasLayer()); }
  // Not open: makes the window object from the template on its layer and runs OnOpen(obj).
  // Open: raises it to the last sibling of its layer, leaving it hidden when it is hidden.
  void Open(std::any obj = {}) override;
  void Close() override;
  // Hides a shown window; OnHide runs in every case.
  void Hide() override;
  void Update() override {}
  void Active() override;
  bool AdiWaitClock() const override { return adiWaitClock; }
  std::type_index WindowType() const final { return std::type_index(typeid(T)); }

  // The hooks; overrides call the base. The results are not used.
  virtual bool OnOpen(std::any /*obj*/) { return true; }
  virtual bool OnClose() { return true; }
  virtual bool OnHide() { return true; }
  // Places, shows or hides the shared resource bar by the window's style.
  virtual void OnActive() { WindowDetail::ApplyResourceBarStyle(mWindowStyle, OwnCanvas()); }

  // Shows a hidden window; nothing for a shown or closed one.
  void Show();
  void ShowPage(const std::string& /*page*/) {}
  // Closes the window's items, last first.
  void ClearItemList();
  void SetAsLastSibling();

  const WindowStyle& WinStyle() const { return mWindowStyle; }
  void SetWinStyle(WindowStyle style) { mWindowStyle = style; }
  bool useUpdate() const { return useUpdate_; }
  void SetUseUpdate(bool on) { useUpdate_ = on; }
  const std::vector<std::weak_ptr<IWindow>>& PrevWindow() const { return mPrevWindow; }
  void SetPrevWindow(std::vector<std::weak_ptr<IWindow>> windows) { mPrevWindow = std::move(windows); }

  // Close does nothing while it is false.
  bool CanBeClosed = true;
  // Items owned by the window, closed with it.
  std::vector<std::shared_ptr<UIItem>> itemList;

 protected:
  Window() = default;

  // The UI camera's culling mask when a window of this type last opened.
  static inline int mCullingMask = 0;
  static inline WindowDetail::TemplateCache msWinPrefabs;

  WindowStyle mWindowStyle;
  eng::Ref<eng::GameObject> mWndObject;
  bool useUpdate_ = false;
  bool adiWaitClock = false;
  std::vector<std::weak_ptr<IWindow>> mPrevWindow;

 private:
  static inline std::shared_ptr<T> msInstance;
};

template <class T>
std::shared_ptr<T> Window<T>::Instance() {
  if (msInstance && !msInstance->WndObject()) msInstance.reset();
  if (!msInstance) msInstance = std::make_shared<T>();
  return msInstance;
}

template <class T>
std::string Window<T>::PrefabName() const {
  if constexpr (requires { T::kWindowPrefab.PrefabeName(); }) {
    return std::string(T::kWindowPrefab.PrefabeName());
  } else {
    GameLog::Error("Window must set WindowPrefabAttribute for get prefabe name: " +
                   WindowClassName(typeid(T)));
    return {};
  }
}

template <class T>
void Window<T>::Open(std::any obj) {
  // Hooks may drop the last other owner (a close inside OnOpen, a new Instance read).
  const std::shared_ptr<IWindow> self = weak_from_this().lock();
  std::shared_ptr<IWindow> before;
  if (mWndObject) {
    before = WindowManager::ActiveWindow();
    SetAsLastSibling();
  } else {
    const std::string name = PrefabName();
    if (name.empty()) return;
    const std::shared_ptr<const eng::Template> prefab = WindowDetail::CachedTemplate(msWinPrefabs, name);
    if (!prefab) {
      GameLog::Error("Window '" + name + "' has no template and stays closed");
      return;
    }
    eng::GameObject* object =
        eng::Instantiate(*prefab, WindowDetail::WindowParent(CanvasLayer(), mWindowStyle));
    if (!object) return;
    mWndObject = object;
    object->SetName(name);
    OnOpen(std::move(obj));
    WindowDetail::ReadCullingMask(mCullingMask);
    before = WindowManager::ActiveWindow();
    if (self)
      WindowManager::Add(self);
    else
      GameLog::Error("Window '" + name + "' was not made through Instance and cannot be listed");
  }
  WindowDetail::ActivateNewTop(before);
}

template <class T>
void Window<T>::Show() {
  const std::shared_ptr<IWindow> before = WindowManager::ActiveWindow();
  eng::GameObject* o = mWndObject.Get();
  if (!o || o->activeSelf()) return;
  o->SetActive(true);
  WindowDetail::ActivateNewTop(before);
}

template <class T>
void Window<T>::Hide() {
  const std::shared_ptr<IWindow> self = weak_from_this().lock();
  if (eng::GameObject* o = mWndObject.Get(); o && o->activeSelf()) {
    const std::shared_ptr<IWindow> before = WindowManager::ActiveWindow();
    o->SetActive(false);
    WindowDetail::ActivateNewTop(before);
  }
  OnHide();
}

template <class T>
void Window<T>::Close() {
  // Only a window with its own object closes: an instance made while the window was not open
  // changes nothing.
  if (!CanBeClosed || !mWndObject) return;
  const std::shared_ptr<IWindow> self = weak_from_this().lock();
  OnClose();
  if (mWindowStyle.Contains(WindowStyle::CullingMask)) WindowDetail::WriteCullingMask(mCullingMask);
  WindowManager::Remove(this);
  WindowManager::ActiveWindow();  // only re-sorts: the uncovered window is not activated
  if (eng::GameObject* o = mWndObject.Get()) eng::Destroy(o);
  mWndObject.Reset();
  ClearItemList();
}

template <class T>
void Window<T>::Active() {
  const std::shared_ptr<IWindow> self = weak_from_this().lock();
  if (useUpdate_ && self) WindowDetail::AddToUpdate(self);
  OnActive();
}

template <class T>
void Window<T>::ClearItemList() {
  while (!itemList.empty()) {
    const std::shared_ptr<UIItem> item = std::move(itemList.back());
    itemList.pop_back();
    if (item) item->Close();
  }
}

template <class T>
void Window<T>::SetAsLastSibling() {
  if (eng::GameObject* o = mWndObject.Get()) o->SetAsLastSibling();
  WindowManager::SetSortingOrderDirty();
}

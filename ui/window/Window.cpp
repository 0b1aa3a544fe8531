/*
 * Holds the parts of Window<T> that do not depend on T, from template lookup to the shared
 * resource bar. Open takes its template and parent from here, reads the camera mask after OnOpen,
 * and ends in ActivateNewTop. The Active call made there runs OnActive, which by default leads to
 * ApplyResourceBarStyle.
 */
#include "ui/window/Window.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIResourceBar.h"
#include "ui/window/UIRoot.h"

namespace WindowDetail {

std::shared_ptr<const eng::Template> CachedTemplate(TemplateCache& cache, const std::string& name) {
  auto it = cache.find(name);
  if (it == cache.end()) {
    it = cache.emplace(name, UIPrefabLoader::Load(ResType::uiWnd, name)).first;
    GameLog::Debug("Create Prefab Name " + name);
  }
  return it->second;
}

eng::GameObject* WindowParent(ECanvasLayer layer, const WindowStyle& style) {
  const UIRoot* root = UIRoot::Instance();
  if (!root) return nullptr;
  return style.Contains(WindowStyle::InRootLayer) ? root->RootLayer(layer) : root->SafeLayer(layer);
}

eng::Canvas* LayerCanvas(ECanvasLayer layer) {
  const UIRoot* root = UIRoot::Instance();
  return root ? root->CanvasOf(layer) : nullptr;
}

void ReadCullingMask(int& mask) {
  UIRoot* root = UIRoot::Instance();
  if (const eng::Camera* camera = root ? root->MainUICamera() : nullptr) mask = camera->cullingMask();
}

void WriteCullingMask(int mask) {
  UIRoot* root = UIRoot::Instance();
  if (eng::Camera* camera = root ? root->MainUICamera() : nullptr) camera->SetCullingMask(mask);
}

void ActivateNewTop(const std::shared_ptr<IWindow>& before) {
  const std::shared_ptr<IWindow> after = WindowManager::ActiveWindow();
  // Reopening the window that is already on top therefore does not call Active again.
  if (after && after != before) after->Active();
}

namespace {

// The bar goes to the Common layer, whose canvas then draws right above the window's own.
void RaiseResourceBar(UIRoot& root, UIResourceBar& bar, const eng::Canvas* ownCanvas) {
  root.PutOnCanvas(ECanvasLayer::Common, bar.SelfObject());
  eng::Canvas* common = root.CanvasOf(ECanvasLayer::Common);
  // For a window canvas at order 10 the Common canvas gets 11. The whole layer rises, not just the
  // bar.
  if (common && ownCanvas) common->SetSortingOrder(ownCanvas->sortingOrder() + 1);
}

}  // namespace

void ApplyResourceBarStyle(const WindowStyle& style, const eng::Canvas* ownCanvas) {
  UIRoot* root = UIRoot::Instance();
  if (!root || !root->CommonComponentExists()) return;
  UIResourceBar* bar = root->ResourceBar();
  if (!bar) return;
  // The first matching flag wins, in the order show, hide, keep; a style with none of them leaves
  // the bar untouched.
  if (style.Contains(WindowStyle::ShowResources)) {
    RaiseResourceBar(*root, *bar, ownCanvas);
    if (bar->NeedShow()) bar->Show();
  } else if (style.Contains(WindowStyle::HideResources)) {
    bar->Hide();
  } else if (style.Contains(WindowStyle::KeepOriginal)) {
    // Moves the bar along with the window but leaves it shown or hidden as it was.
    RaiseResourceBar(*root, *bar, ownCanvas);
  }
}

void AddToUpdate(const std::shared_ptr<IWindow>& window) {
  UIHandler::Instance()->AddToUpdate(window);
}

}  // namespace WindowDetail

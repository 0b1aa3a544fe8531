/*
 * Ties a UI item to a live object, either created from a cached template by CreateItem or handed
 * in through SetObject. The object is held in self, which is empty again after Close. StoreData
 * passes data in and initializes the item on first use, Show and Hide keep the active state and
 * the canvas group's alpha in step, and Control finds objects below the item by name.
 */
#include "ui/window/UIItem.h"

#include <algorithm>
#include <cctype>

#include "Debuger/GameLog.h"
#include "core/ConstantData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "reskit/SpriteManager.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"

namespace {

// Passing both ends makes names of different length unequal, so "Btn" matches "btn" but not
// "Btn1". The cast matters because tolower is undefined for negative char values.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Searches depth first, the start node included, and returns the first match, so a deep match
// under an early child wins over a later direct child. Without includeInactive an inactive node
// hides its whole subtree.
const eng::GameObject* FindByName(const eng::GameObject* node, std::string_view name, bool includeInactive) {
  if (!includeInactive && !node->activeInHierarchy()) return nullptr;
  if (SameNameIgnoringCase(node->name(), name)) return node;
  for (size_t i = 0; i < node->childCount(); ++i) {
    const eng::GameObject* child = node->GetChild(i);
    if (child->IsDestroying()) continue;
    if (const eng::GameObject* found = FindByName(child, name, includeInactive)) return found;
  }
  return nullptr;
}

eng::GameObject* MainCanvasObject() {
  const UIRoot* root = UIRoot::Instance();
  eng::Canvas* canvas = root ? root->MainCanvas() : nullptr;
  return canvas ? canvas->gameObject() : nullptr;
}

// The component of the item's object, added when missing, looked up once.
template <class T>
T* CachedComponent(eng::Ref<T>& cache, const eng::Ref<eng::GameObject>& self) {
  if (!cache)
    if (eng::GameObject* o = self.Get()) {
      T* found = o->GetComponent<T>();
      cache = found ? found : o->AddComponent<T>();
    }
  return cache.Get();
}

// Sets only red and alpha: (0.5, 0.8, 0.2, 0.4) turns into (0, 0.8, 0.2, 1) when gray and then (1,
// 0.8, 0.2, 1) when not. The earlier red and alpha are not kept.
void ApplyGrayColor(eng::Graphic& graphic, bool gray) {
  eng::Color c = graphic.color();
  c.r = gray ? 0.0f : 1.0f;
  c.a = 1;
  graphic.SetColor(c);
}

}  // namespace

void UIItem::SetGray(bool gray) {
  if (gray == bGray) return;
  bGray = gray;
  SetGray(self.Get(), gray);
}

bool UIItem::IsLayoutElement() const {
  const eng::GameObject* o = self.Get();
  return o && o->GetComponent<eng::LayoutElement>();
}

UIItem::TemplatePtr UIItem::PrefabInstance() {
  const std::string name = PrefabName();
  if (auto it = itemPrefab.find(name); it != itemPrefab.end() && it->second) return it->second;
  TemplatePtr loaded = UIPrefabLoader::Load(ResType::uiWnd, name);
  // A failed load is not cached, so the next call tries again.
  if (!loaded) {
    GameLog::Error("Can not load prefab: " + name);
    return nullptr;
  }
  itemPrefab[name] = loaded;
  return loaded;
}

void UIItem::DestroyPrefabInstance() {
  itemPrefab.erase(PrefabName());
}

void UIItem::DestroyAllPrefabInstance() {
  itemPrefab.clear();
}

void UIItem::SetObject(eng::GameObject* in_self, eng::GameObject* Parent, const std::string& name) {
  if (!in_self) {
    GameLog::Warn("'In_self' is null, no SelfObject will be set for " + PrefabName());
    return;
  }
  self = in_self;
  if (!Parent) {
    if (!in_self->parent())
      if (eng::GameObject* main = MainCanvasObject()) in_self->SetParent(main, true);
  } else {
    // Parent may be an ancestor at any depth: an item already inside a container below Parent
    // keeps its place instead of being moved directly under Parent.
    bool below = false;
    for (const eng::GameObject* p = in_self->parent(); p && !below; p = p->parent()) below = p == Parent;
    if (!below) in_self->SetParent(Parent, true);
  }
  if (!name.empty()) in_self->SetName(name);
}

eng::GameObject* UIItem::CreateItem(eng::GameObject* Parent, const std::string& name) {
  if (!Parent) Parent = MainCanvasObject();
  const TemplatePtr prefab = PrefabInstance();
  if (!prefab) return nullptr;
  eng::GameObject* copy = eng::Instantiate(*prefab, Parent);
  if (!copy) return nullptr;
  self = copy;
  copy->SetName(name.empty() ? PrefabName() : name);
  OnOpen();
  OnShow();
  // self is read again because Close resets it; if OnOpen or OnShow closed the item, the caller
  // gets null rather than a dying object.
  return self.Get();
}

// An override has to call this base version, as UIScrollViewItem does; otherwise bInitialized
// stays false and each StoreData initializes again.
bool UIItem::Initialize() {
  bInitialized = true;
  return true;
}

// With same set, value is ignored and the stored data stays, but OnUpdate still runs. It also runs
// after a failed Initialize.
void UIItem::StoreData(std::any value, bool same) {
  if (!same) mData = std::move(value);
  if (!bInitialized && !Initialize()) GameLog::Warn("Failed to initialize UIItem {0}", PrefabName());
  OnUpdate();
}

void UIItem::SetSize(eng::Vector2 size) {
  if (size == mSize) return;
  mSize = size;
  if (eng::RectTransform* rt = rectTransform()) rt->SetSizeDelta(size);
  // The base IsLayoutElement is true only if the component exists already. A class that overrides
  // it to true, such as UIScrollViewItem, gets a missing LayoutElement added by layoutElement().
  if (IsLayoutElement())
    if (eng::LayoutElement* layout = layoutElement()) {
      layout->SetPreferredWidth(size.x);
      layout->SetPreferredHeight(size.y);
    }
}

eng::RectTransform* UIItem::rectTransform() {
  return CachedComponent(mRectTransform, self);
}

eng::LayoutElement* UIItem::layoutElement() {
  return CachedComponent(mLayoutElement, self);
}

eng::CanvasGroup* UIItem::_CanvasGroup() {
  return CachedComponent(canvasGroup, self);
}

void UIItem::SetActive(bool active) {
  if (eng::GameObject* o = self.Get()) o->SetActive(active);
}

void UIItem::SetName(const std::string& name) {
  if (eng::GameObject* o = self.Get()) o->SetName(name);
}

// Looks at the object's own flag only, so an item that is hidden just by an inactive parent does
// not need Show.
bool UIItem::NeedShow() const {
  const eng::GameObject* o = self.Get();
  return o && !o->activeSelf();
}

void UIItem::Show() {
  eng::GameObject* o = self.Get();
  if (!o) {
    GameLog::Warn("Try to show a instance of '{0}' with no 'SelfObject'.", PrefabName());
    return;
  }
  OnShow();
  o->SetActive(true);
  // Hide and Fade leave alpha at 0, so activating the object alone would keep it invisible.
  if (eng::CanvasGroup* group = _CanvasGroup(); group && group->alpha() < 1) group->SetAlpha(1);
}

void UIItem::Hide() {
  eng::GameObject* o = self.Get();
  if (!o) return;
  OnHide();
  o->SetActive(false);
  if (eng::CanvasGroup* group = _CanvasGroup(); group && group->alpha() > 0) group->SetAlpha(0);
}

// OnClose runs first, while the object still exists, and also when there is none; a second Close
// therefore calls it again but destroys nothing.
void UIItem::Close() {
  OnClose();
  eng::GameObject* o = self.Get();
  if (!o) return;
  GameLog::Info("Destroy {0}: {1}.", PrefabName(), o->name());
  eng::Destroy(o);
  self.Reset();
}

// Only alpha changes, the object stays active. done is called when the tween completes; with no
// object there is no tween and no call.
void UIItem::Fade(std::function<void()> done) {
  if (!self) return;
  eng::CanvasGroup* group = _CanvasGroup();
  if (!group) return;
  eng::Tweens::Fade(group, 0.0f, ConstantData::UI_Fade_Time).OnComplete([done = std::move(done)] {
    if (done) done();
  });
}

eng::GameObject* UIItem::Control(std::string_view name, bool includeInactive) const {
  const eng::GameObject* o = self.Get();
  return o ? Control(name, o, includeInactive) : nullptr;
}

eng::GameObject* UIItem::Control(std::string_view name, const eng::GameObject* parent, bool includeInactive) {
  if (!parent) return nullptr;
  return const_cast<eng::GameObject*>(FindByName(parent, name, includeInactive));
}

void UIItem::SetGray(eng::GameObject* target, bool bGray) {
  if (!target) return;
  std::shared_ptr<eng::Material> grey;
  // Without a SpriteManager this stays null and only the colours change. Turning gray off sets a
  // null material, not the one an image had before.
  if (bGray)
    if (const SpriteManager* sprites = SpriteManager::Instance()) grey = sprites->DeSaturatMat;
  for (eng::Image* image : target->GetComponentsInChildren<eng::Image>(true)) {
    image->SetMaterial(bGray ? grey : nullptr);
    ApplyGrayColor(*image, bGray);
  }
  for (eng::Text* label : target->GetComponentsInChildren<eng::Text>(true)) ApplyGrayColor(*label, bGray);
}

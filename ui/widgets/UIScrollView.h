#pragma once
// A scrolling list of UI items of one class: the template "UIScrollView" holds a scroll view
// ("ScrollRect") and the parent of the rows ("ItemsList"), laid out in a column, a row or a grid
// that grows with its rows. Nothing uses it in this build.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Debuger/GameLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/window/UIItem.h"

enum class eUIScrollViewStyle { horizontal = 0, vertical = 1, grid = 2 };

template <class T>
class UIScrollView : public UIItem {
  static_assert(std::derived_from<T, UIItem>);

 public:
  using ItemPtr = std::shared_ptr<T>;
  // Makes a row under the parent; the default makes it from T's template.
  using Factory = std::function<ItemPtr(eng::GameObject* parent)>;
  static constexpr const char* kPrefabName = "UIScrollView";
  static constexpr const char* kItemsListName = "ItemsList";
  static constexpr const char* kScrollRectName = "ScrollRect";
  static constexpr const char* kCloneSuffix = "(Clone)";

  UIScrollView() = default;

  // A new list from the template under parent; the style is used when the template's row parent
  // has no layout of its own. Keyed lists find their rows by object name.
  static std::shared_ptr<UIScrollView> Make(eng::GameObject* parent,
                                            eUIScrollViewStyle style = eUIScrollViewStyle::vertical,
                                            bool keyed = false, Factory factory = {}) {
    std::shared_ptr<UIScrollView> view(new UIScrollView(style, keyed, std::move(factory)));
    view->CreateItem(parent, {});
    view->Initialize();
    return view;
  }

  std::string PrefabName() const override { return kPrefabName; }

  bool Initialize() override {
    UIItem::Initialize();
    eng::GameObject* list = Control(kItemsListName);
    eng::GameObject* scroll = Control(kScrollRectName);
    if (!list || !scroll || !scroll->GetComponent<eng::ScrollRect>()) {
      GameLog::Warn("UIScrollView needs the children \"ItemsList\" and \"ScrollRect\" with a scroll view");
      return false;
    }
    itemParent = eng::RectOf(list);
    scrollRect = scroll->GetComponent<eng::ScrollRect>();
    TakeLayout(list);
    if (mStyle != eUIScrollViewStyle::grid) {
      scrollRect->SetVertical(mStyle == eUIScrollViewStyle::vertical);
      scrollRect->SetHorizontal(mStyle == eUIScrollViewStyle::horizontal);
    }
    fitter = list->GetComponent<eng::ContentSizeFitter>();
    if (!fitter) fitter = list->AddComponent<eng::ContentSizeFitter>();
    fitter->SetHorizontalFit(eng::FitMode::PreferredSize);
    fitter->SetVerticalFit(eng::FitMode::PreferredSize);
    itemParent->SetAnchoredPosition({0, 0});
    return true;
  }

  eUIScrollViewStyle style() const { return mStyle; }

  // A row: a waiting child of the row parent that carries T's template name is taken over before
  // a new one is made. Null without a row parent or when the row cannot be made.
  ItemPtr AddItem() {
    eng::GameObject* parent = itemParent ? itemParent->gameObject() : nullptr;
    if (!parent) return nullptr;
    ItemPtr item;
    if (eng::GameObject* waiting = WaitingChild()) {
      item = UIItem::Wrap<T>(waiting, parent);
    } else {
      item = mFactory ? mFactory(parent) : UIItem::Create<T>(parent);
    }
    if (!item || !item->SelfObject()) return nullptr;
    mItems.push_back(item);
    if (mKeyed) mKeyedItems[item->SelfObject()->name()] = item;
    return item;
  }
  std::vector<ItemPtr> AddItems(int count) {
    std::vector<ItemPtr> added;
    for (int i = 0; i < count; ++i)
      if (ItemPtr item = AddItem()) added.push_back(item);
    return added;
  }

  ItemPtr GetItem(std::string_view name) const {
    if (mKeyed) {
      const auto it = mKeyedItems.find(std::string(name));
      return it == mKeyedItems.end() ? nullptr : it->second;
    }
    for (const ItemPtr& item : mItems)
      if (item->SelfObject() && item->SelfObject()->name() == name) return item;
    return nullptr;
  }
  int IndexOf(const ItemPtr& item) const {
    const auto it = std::find(mItems.begin(), mItems.end(), item);
    return it == mItems.end() ? -1 : static_cast<int>(it - mItems.begin());
  }

  bool Remove(const ItemPtr& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  // The name is compared ignoring case.
  bool Remove(std::string_view name) {
    for (size_t i = 0; i < mItems.size(); ++i)
      if (mItems[i]->SelfObject() && SameIgnoringCase(mItems[i]->SelfObject()->name(), name)) {
        RemoveAt(static_cast<int>(i));
        return true;
      }
    return false;
  }
  void RemoveAt(int index) {
    if (index < 0 || index >= ItemCount()) return;
    const ItemPtr item = mItems[static_cast<size_t>(index)];
    mItems.erase(mItems.begin() + index);
    if (item->SelfObject()) mKeyedItems.erase(item->SelfObject()->name());
    item->Close();
  }
  // count rows from start + offset; count 0 runs to the end. Clamped to the rows there are.
  void RemoveRange(int start, int offset, int count) {
    const int from = std::clamp(start + offset, 0, ItemCount());
    const int to = count <= 0 ? ItemCount() : std::clamp(from + count, from, ItemCount());
    for (int i = to - 1; i >= from; --i) RemoveAt(i);
  }
  // Every child of the row parent goes, rows or not.
  void Clear() {
    mItems.clear();
    mKeyedItems.clear();
    eng::GameObject* parent = itemParent ? itemParent->gameObject() : nullptr;
    if (!parent) return;
    std::vector<eng::GameObject*> children;
    for (size_t i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
    // Rows removed earlier in the frame are on their way out already.
    for (eng::GameObject* child : children) {
      if (child->IsDestroying()) continue;
      child->SetParent(nullptr, false);
      eng::Destroy(child);
    }
  }

  void SetElementSize(eng::Vector2 size) {
    for (const ItemPtr& item : mItems) item->SetSize(size);
    if (auto* grid = dynamic_cast<eng::GridLayoutGroup*>(layout.Get())) grid->SetCellSize(size);
  }
  void SetElementSpacing(eng::Vector2 spacing) {
    if (auto* grid = dynamic_cast<eng::GridLayoutGroup*>(layout.Get())) {
      grid->SetSpacing(spacing);
    } else if (auto* line = dynamic_cast<eng::HorizontalOrVerticalLayoutGroup*>(layout.Get())) {
      line->SetSpacing(mStyle == eUIScrollViewStyle::horizontal ? spacing.x : spacing.y);
    }
  }
  void SetPadding(int left, int right, int top, int bottom) {
    if (layout) layout->SetPadding(left, right, top, bottom);
  }
  void SetConstraint(eng::GridConstraint constraint, int count) {
    if (auto* grid = dynamic_cast<eng::GridLayoutGroup*>(layout.Get())) {
      grid->SetConstraint(constraint);
      grid->SetConstraintCount(count);
    }
  }
  void SetAnchoredPos(eng::Vector2 position) {
    if (itemParent) itemParent->SetAnchoredPosition(position);
  }
  // Many rows at once: the row parent stops fitting itself until EndUpdate.
  void BeginUpdate() {
    if (fitter) fitter->SetEnabled(false);
  }
  void EndUpdate() {
    if (fitter) fitter->SetEnabled(true);
  }
  // Eases the vertical scroll position there (1 the top, 0 the bottom).
  void Roll(float position, float duration, std::function<void()> onComplete = {}) {
    eng::ScrollRect* view = scrollRect.Get();
    if (!view) return;
    eng::Tweens::To(
        view, [view] { return view->verticalNormalizedPosition(); },
        [view](float v) { view->SetVerticalNormalizedPosition(v); }, position, duration)
        .OnComplete([done = std::move(onComplete)] {
          if (done) done();
        });
  }

  int ItemCount() const { return static_cast<int>(mItems.size()); }
  const std::vector<ItemPtr>& Items() const { return mItems; }
  bool IsWaitingRequestReturn() const override {
    return std::any_of(mItems.begin(), mItems.end(),
                       [](const ItemPtr& i) { return i->IsWaitingRequestReturn(); });
  }

  eng::Ref<eng::RectTransform> itemParent;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::LayoutGroup> layout;
  eng::Ref<eng::ContentSizeFitter> fitter;

 private:
  UIScrollView(eUIScrollViewStyle style, bool keyed, Factory factory)
      : mStyle(style), mKeyed(keyed), mFactory(std::move(factory)) {}

  void TakeLayout(eng::GameObject* list) {
    if (auto* vertical = list->GetComponent<eng::VerticalLayoutGroup>()) {
      layout = vertical;
      mStyle = eUIScrollViewStyle::vertical;
    } else if (auto* horizontal = list->GetComponent<eng::HorizontalLayoutGroup>()) {
      layout = horizontal;
      mStyle = eUIScrollViewStyle::horizontal;
    } else if (auto* grid = list->GetComponent<eng::GridLayoutGroup>()) {
      layout = grid;
      mStyle = eUIScrollViewStyle::grid;
    } else if (mStyle == eUIScrollViewStyle::horizontal) {
      layout = list->AddComponent<eng::HorizontalLayoutGroup>();
    } else if (mStyle == eUIScrollViewStyle::grid) {
      layout = list->AddComponent<eng::GridLayoutGroup>();
    } else {
      layout = list->AddComponent<eng::VerticalLayoutGroup>();
    }
  }

  // A child named after T's template (or its clone) that no row holds yet.
  eng::GameObject* WaitingChild() const {
    const std::string name = T().PrefabName();
    eng::GameObject* parent = itemParent->gameObject();
    for (size_t i = 0; i < parent->childCount(); ++i) {
      eng::GameObject* child = parent->GetChild(i);
      if (child->IsDestroying() || (child->name() != name && child->name() != name + kCloneSuffix)) continue;
      const bool held = std::any_of(mItems.begin(), mItems.end(),
                                    [child](const ItemPtr& item) { return item->SelfObject() == child; });
      if (!held) return child;
    }
    return nullptr;
  }

  static bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  }

  eUIScrollViewStyle mStyle = eUIScrollViewStyle::vertical;
  bool mKeyed = false;
  Factory mFactory;
  std::vector<ItemPtr> mItems;
  std::map<std::string, ItemPtr> mKeyedItems;
};

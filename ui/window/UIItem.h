#pragma once
// A UI item: a plain object (not a component) that owns one scene object made from a named
// template, with a small lifecycle of its own: created under a parent (or wrapped around an
// existing object), opened, shown, hidden, closed.
//
// Items are made through Create<T> or Wrap<T>, which run the hooks after the item is fully built
// so that the subclass's overrides take part. An item whose template is missing has no object: it
// logs once and every operation on it does nothing, so the window that asked for it goes on.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class Template;
}

class UIItem {
 public:
  using TemplatePtr = std::shared_ptr<const eng::Template>;

  virtual ~UIItem() = default;
  UIItem(const UIItem&) = delete;
  UIItem& operator=(const UIItem&) = delete;

  // A new copy of T's template under parent (the main canvas when null), named name when given,
  // after its open and show hooks; then initialised.
  template <class T>
  static std::shared_ptr<T> Create(eng::GameObject* parent, const std::string& name = {});
  // An item around an existing object, moved under parent when not already below it; no hook runs.
  template <class T>
  static std::shared_ptr<T> Wrap(eng::GameObject* inSelf, eng::GameObject* parent,
                                 const std::string& name = {});

  // Template cache shared by every item class, by template name.
  static std::map<std::string, TemplatePtr>& ItemPrefab() { return itemPrefab; }

  virtual std::string PrefabName() const = 0;
  virtual bool Gray() const { return bGray; }
  virtual void SetGray(bool gray);
  virtual bool IsWaitingRequestReturn() const { return false; }
  // Whether Size also sets the preferred size of a layout element (base: the object has one).
  virtual bool IsLayoutElement() const;
  // The cached template, loading it on first use; null (with an error) when it cannot load.
  virtual TemplatePtr PrefabInstance();
  // Drops this item's template from the cache.
  virtual void DestroyPrefabInstance();
  virtual void SetObject(eng::GameObject* in_self, eng::GameObject* Parent, const std::string& name);
  virtual eng::GameObject* CreateItem(eng::GameObject* Parent, const std::string& name);
  virtual bool Initialize();
  virtual bool OnUpdate() { return true; }
  virtual bool OnOpen() { return true; }
  virtual bool OnClose() { return true; }
  virtual bool OnShow() { return true; }
  virtual bool OnHide() { return true; }
  virtual void Show();
  virtual void Hide();
  // Destroys the object; the item is not reusable afterwards.
  virtual void Close();

  // Stored when it differs from the current value; OnUpdate runs every time.
  const std::any& Data() const { return mData; }
  template <class V>
  void SetData(const V& value);
  eng::Vector2 Size() const { return mSize; }
  void SetSize(eng::Vector2 size);

  eng::RectTransform* rectTransform();
  // Added to the object when missing.
  eng::LayoutElement* layoutElement();
  eng::CanvasGroup* _CanvasGroup();
  eng::GameObject* SelfObject() const { return self.Get(); }
  void SetActive(bool active);
  void SetName(const std::string& name);
  // True while the object is inactive.
  bool NeedShow() const;
  // Fades the object's alpha group to 0, then runs done; the object stays active.
  void Fade(std::function<void()> done);

  // A descendant (or the object itself) by name, ignoring case; null without an object.
  eng::GameObject* Control(std::string_view name, bool includeInactive = true) const;
  static eng::GameObject* Control(std::string_view name, const eng::GameObject* parent,
                                  bool includeInactive = true);

  // Grey look of every image and label below target: red 0 (the desaturation material's switch)
  // or 1, green and blue kept, alpha 1.
  static void SetGray(eng::GameObject* target, bool bGray);
  static void DestroyAllPrefabInstance();

  std::any tag;

 protected:
  UIItem() = default;

  bool bInitialized = false;
  bool bGray = false;
  eng::Ref<eng::GameObject> self;

 private:
  void StoreData(std::any value, bool same);

  static inline std::map<std::string, TemplatePtr> itemPrefab;

  std::any mData;
  eng::Vector2 mSize;
  eng::Ref<eng::RectTransform> mRectTransform;
  eng::Ref<eng::LayoutElement> mLayoutElement;
  eng::Ref<eng::CanvasGroup> canvasGroup;
};

template <class T>
std::shared_ptr<T> UIItem::Create(eng::GameObject* parent, const std::string& name) {
  static_assert(std::derived_from<T, UIItem>);
  std::shared_ptr<T> item(new T());
  item->CreateItem(parent, name);
  item->Initialize();
  return item;
}

template <class T>
std::shared_ptr<T> UIItem::Wrap(eng::GameObject* inSelf, eng::GameObject* parent, const std::string& name) {
  static_assert(std::derived_from<T, UIItem>);
  std::shared_ptr<T> item(new T());
  item->SetObject(inSelf, parent, name);
  item->Initialize();
  return item;
}

template <class V>
void UIItem::SetData(const V& value) {
  const V* current = std::any_cast<V>(&mData);
  bool same = false;
  if constexpr (std::equality_comparable<V>) same = current && *current == value;
  StoreData(same ? std::any() : std::any(value), same);
}

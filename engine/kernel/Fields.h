#pragma once
// The registry of component types that templates can create: each type declares its name (through
// ENG_COMPONENT), its factory and its fields once.
//
//   class PathItem : public eng::Component {
//     ENG_COMPONENT(PathItem)
//    public:
//     eng::Ref<Image> itemImage;
//     float fadeSpeed = 0.15f;
//     static void DeclareFields(eng::Fields<PathItem>& f) {
//       f.Add("itemImage", &PathItem::itemImage);
//       f.Add("fadeSpeed", &PathItem::fadeSpeed);
//     }
//   };
//
// Registration is explicit: each module has one function that registers its types
// (FieldRegistry::Register<PathItem>() per type), called once at start-up and by tests. The call
// names the type, so the linker keeps it even when only templates create it; a static registrar
// in the type's own file would be dropped from a static library that nothing else pulls it from.
// Registering a type again is harmless.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/GameObject.h"

namespace eng {

// One declared field of a component type.
class FieldInfo {
 public:
  virtual ~FieldInfo() = default;

  const std::string& name() const { return name_; }
  const FieldShape& shape() const { return shape_; }
  FieldKind kind() const { return shape_.kind; }
  bool isList() const { return shape_.isList; }

  // Reads the JSON value into the component's member; answers "" or what is wrong.
  virtual std::string Read(Component& target, const Json& value, const ReadScope& scope) const = 0;
  // The member's JSON form; sets error when it cannot be written.
  virtual Json Write(const Component& source, const WriteScope& scope, std::string& error) const = 0;
  virtual void Copy(const Component& from, Component& to, const CopyScope& scope) const = 0;

 protected:
  FieldInfo(std::string name, FieldShape shape) : name_(std::move(name)), shape_(std::move(shape)) {}

 private:
  std::string name_;
  FieldShape shape_;
};

// A registered component type: name, factory and declared fields.
class ComponentType {
 public:
  using AddFn = Component* (*)(GameObject*);
  using CreateFn = std::unique_ptr<Component> (*)();

  ComponentType(std::string name, const std::type_info& type, AddFn add, CreateFn create)
      : name_(std::move(name)), type_(&type), add_(add), create_(create) {}

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;
  // True when the component is exactly of this type (not a subclass registered under its own name).
  bool IsTypeOf(const Component& component) const { return typeid(component) == *type_; }

  // Adds a component with its default field values (hooks run as AddComponent runs them).
  Component* AddTo(GameObject* object) const { return add_(object); }
  // A component on no object, for validating values against a real instance.
  std::unique_ptr<Component> CreateDetached() const { return create_(); }

  // Used while the type declares its fields.
  void AddField(std::unique_ptr<FieldInfo> field);

 private:
  friend class FieldRegistry;
  std::string name_;
  const std::type_info* type_;
  AddFn add_;
  CreateFn create_;
  std::vector<std::unique_ptr<FieldInfo>> fields_;
};

template <class T, class V>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, V T::*member)
      : FieldInfo(std::move(name), FieldValue<V>::Shape()), member_(member) {}

  std::string Read(Component& target, const Json& value, const ReadScope& scope) const override {
    return FieldValue<V>::Read(value, static_cast<T&>(target).*member_, scope);
  }
  Json Write(const Component& source, const WriteScope& scope, std::string& error) const override {
    return FieldValue<V>::Write(static_cast<const T&>(source).*member_, scope, error);
  }
  void Copy(const Component& from, Component& to, const CopyScope& scope) const override {
    FieldValue<V>::Copy(static_cast<const T&>(from).*member_, static_cast<T&>(to).*member_, scope);
  }

 private:
  V T::*member_;
};

// Handed to T::DeclareFields while T registers.
template <class T>
class Fields {
 public:
  explicit Fields(ComponentType& type) : type_(type) {}

  template <class V>
  Fields& Add(std::string name, V T::*member) {
    type_.AddField(std::make_unique<MemberField<T, V>>(std::move(name), member));
    return *this;
  }
  // Declares the fields of a base class too: f.Include<UIItem>().
  template <class Base>
  requires std::derived_from<T, Base> Fields& Include() {
    Fields<Base> base(type_);
    Base::DeclareFields(base);
    return *this;
  }

 private:
  ComponentType& type_;
};

class FieldRegistry {
 public:
  // Registers T under T::kTypeName with the fields of T::DeclareFields, if it has one.
  // Answers the type, or null (with an error) when another type already took the name.
  template <class T>
  static const ComponentType* Register();

  static const ComponentType* Find(std::string_view name);
  // The registered type of a live component; null when its exact type is not registered.
  static const ComponentType* TypeOf(const Component& component);
  // Every registered type, by name.
  static std::vector<const ComponentType*> Types();

 private:
  static const ComponentType* Adopt(std::unique_ptr<ComponentType> type);
  static const ComponentType* FindExisting(std::string_view name, const std::type_info& type);
};

template <class T>
const ComponentType* FieldRegistry::Register() {
  static_assert(std::derived_from<T, Component>, "only components are registered");
  static_assert(std::is_default_constructible_v<T>, "templates create components without arguments");
  if (const ComponentType* existing = FindExisting(T::kTypeName, typeid(T))) return existing;
  auto type = std::make_unique<ComponentType>(
      std::string(T::kTypeName), typeid(T),
      [](GameObject* object) -> Component* { return object->AddComponent<T>(); },
      []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
  if constexpr (requires(Fields<T> & f) { T::DeclareFields(f); }) {
    Fields<T> fields(*type);
    T::DeclareFields(fields);
  } else {
    static_assert(
        !requires { &T::DeclareFields; },
        "DeclareFields must take Fields<T>& of the registered type; use f.Include<Base>() for a base");
  }
  return Adopt(std::move(type));
}

}  // namespace eng

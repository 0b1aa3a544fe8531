#pragma once
// How each kind of component field is read from template JSON, written back and copied into a
// clone. Fields.h builds declared fields from these; nothing else needs to include this directly.
//
// Field types: bool, int, float, double, std::string, Color, Vector2, Vector3, enums with declared
// member names, Ref<GameObject>, Ref<SomeComponent>, TemplateRef, and std::vector of each. Other
// modules add value types of their own by specialising FieldValue with FieldKind::Record.
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/TemplateRef.h"
#include "engine/kernel/Vector.h"

namespace eng {

using Json = nlohmann::json;

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Color,
  Vector2,
  Vector3,
  Enum,
  ObjectRef,
  ComponentRef,
  TemplateRef,
  Record  // a value with a JSON form of its own (gradients, curves), declared by its module
};

std::string_view FieldKindName(FieldKind kind);

// What a field looks like from outside: for tests, tools and error messages.
struct FieldShape {
  FieldKind kind = FieldKind::Bool;
  bool isList = false;
  std::vector<std::string> enumNames;  // Enum: member names in declaration order
  std::string referencedType;          // ComponentRef: the registered name of the target type, if any
};

// "@A/B" (object at relative path A/B from the template root; "@" is the root itself) or
// "@A/B:Type" (the first component of that type on it).
struct ReferencePath {
  std::string path;
  std::string typeName;  // empty for an object reference

  // Null when the text does not start with '@' or names an empty type.
  static std::optional<ReferencePath> Parse(std::string_view text);
  std::string ToString() const;
};

// Tells whether a component can be held by a particular reference field.
using ComponentFilter = bool (*)(const Component*);

// Where references point while fields are read. Checking a template resolves against its nodes and
// hands back no target; instantiating resolves against the new copy.
class ReadScope {
 public:
  virtual ~ReadScope() = default;
  // Answers "" and sets target (possibly null when only checking), or says why it does not resolve.
  // filter is null for object references.
  virtual std::string Resolve(const ReferencePath& ref, ComponentFilter filter, Object*& target) const = 0;
};

class WriteScope {
 public:
  virtual ~WriteScope() = default;
  // The "@..." text of a target, or "" (and the reason) when it cannot be written.
  virtual std::string Reference(const Object& target, std::string& error) const = 0;
};

class CopyScope {
 public:
  virtual ~CopyScope() = default;
  // The copy of a target inside the cloned tree; the target itself when it lies outside.
  virtual Object* Remap(Object* target) const = 0;
};

// ---- enums ----

template <class E>
struct EnumMember {
  std::string_view name;
  E value;
};

// Declares the names of an enum's members, next to the enum, in the enum's own namespace:
//   enum class Overflow { Wrap, Overflow };
//   ENG_ENUM_MEMBERS(Overflow, {"Wrap", Overflow::Wrap}, {"Overflow", Overflow::Overflow})
#define ENG_ENUM_MEMBERS(Enum, ...)                                      \
  inline std::span<const ::eng::EnumMember<Enum>> EnumMembers(Enum) {    \
    static constexpr ::eng::EnumMember<Enum> kMembers[] = {__VA_ARGS__}; \
    return kMembers;                                                     \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumMembers(e) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};

// ---- value codecs ----

namespace detail {
// Short printable form of a JSON value for messages.
std::string Shown(const Json& value);
// A null filter reads an object reference, else a component reference that the filter accepts.
std::string ReadRef(const Json& value, ComponentFilter filter, const ReadScope& scope, Object*& target);
Json WriteRef(const Object* target, const WriteScope& scope, std::string& error);
}  // namespace detail

// Read answers "" or what is wrong with the value; Write answers the JSON form, or sets error.
template <class V>
struct FieldValue;

#define ENG_PLAIN_FIELD_VALUE(V, Kind)                                                \
  template <>                                                                         \
  struct FieldValue<V> {                                                              \
    static FieldShape Shape() { return {FieldKind::Kind, false, {}, {}}; }            \
    static std::string Read(const Json& value, V& out, const ReadScope& scope);       \
    static Json Write(const V& value, const WriteScope& scope, std::string& error);   \
    static void Copy(const V& from, V& to, const CopyScope& /*scope*/) { to = from; } \
  };

ENG_PLAIN_FIELD_VALUE(bool, Bool)
ENG_PLAIN_FIELD_VALUE(int, Int)
ENG_PLAIN_FIELD_VALUE(float, Float)
ENG_PLAIN_FIELD_VALUE(double, Double)
ENG_PLAIN_FIELD_VALUE(std::string, String)
ENG_PLAIN_FIELD_VALUE(Color, Color)
ENG_PLAIN_FIELD_VALUE(Vector2, Vector2)
ENG_PLAIN_FIELD_VALUE(Vector3, Vector3)
ENG_PLAIN_FIELD_VALUE(TemplateRef, TemplateRef)
#undef ENG_PLAIN_FIELD_VALUE

template <NamedEnum E>
struct FieldValue<E> {
  static FieldShape Shape() {
    FieldShape shape{FieldKind::Enum, false, {}, {}};
    for (const auto& m : EnumMembers(E{})) shape.enumNames.emplace_back(m.name);
    return shape;
  }
  static std::string Read(const Json& value, E& out, const ReadScope& /*scope*/) {
    if (value.is_string())
      for (const auto& m : EnumMembers(E{}))
        if (m.name == value.get_ref<const std::string&>()) {
          out = m.value;
          return {};
        }
    std::string names;
    for (const auto& m : EnumMembers(E{})) names += (names.empty() ? "" : ", ") + std::string(m.name);
    return "expected one of " + names + ", got " + detail::Shown(value);
  }
  static Json Write(const E& value, const WriteScope& /*scope*/, std::string& error) {
    for (const auto& m : EnumMembers(E{}))
      if (m.value == value) return std::string(m.name);
    error = "enum value " + std::to_string(static_cast<long long>(value)) + " has no declared name";
    return nullptr;
  }
  static void Copy(const E& from, E& to, const CopyScope& /*scope*/) { to = from; }
};

// Ref<GameObject> is written "@A/B"; a Ref to a component "@A/B:Type".
template <class T>
requires std::same_as<T, GameObject> || std::derived_from<T, Component>
struct FieldValue<Ref<T>> {
  static constexpr bool kObject = std::same_as<T, GameObject>;

  static FieldShape Shape() {
    FieldShape shape{kObject ? FieldKind::ObjectRef : FieldKind::ComponentRef, false, {}, {}};
    if constexpr (requires { T::kTypeName; }) shape.referencedType = std::string(T::kTypeName);
    return shape;
  }
  static std::string Read(const Json& value, Ref<T>& out, const ReadScope& scope) {
    Object* target = nullptr;
    ComponentFilter filter = nullptr;
    if constexpr (!kObject) filter = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    std::string error = detail::ReadRef(value, filter, scope, target);
    if (error.empty()) out = Ref<T>(dynamic_cast<T*>(target));
    return error;
  }
  static Json Write(const Ref<T>& value, const WriteScope& scope, std::string& error) {
    return detail::WriteRef(value.Get(), scope, error);
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CopyScope& scope) {
    to = Ref<T>(dynamic_cast<T*>(scope.Remap(from.Get())));
  }
};

template <class V>
struct FieldValue<std::vector<V>> {
  static FieldShape Shape() {
    FieldShape shape = FieldValue<V>::Shape();
    shape.isList = true;
    return shape;
  }
  static std::string Read(const Json& value, std::vector<V>& out, const ReadScope& scope) {
    if (!value.is_array()) return "expected an array, got " + detail::Shown(value);
    std::vector<V> items(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      V item{};
      std::string error = FieldValue<V>::Read(value[i], item, scope);
      if (!error.empty()) return "[" + std::to_string(i) + "]: " + error;
      items[i] = std::move(item);
    }
    out = std::move(items);
    return {};
  }
  static Json Write(const std::vector<V>& value, const WriteScope& scope, std::string& error) {
    Json items = Json::array();
    for (size_t i = 0; i < value.size(); ++i) {
      items.push_back(FieldValue<V>::Write(value[i], scope, error));
      if (!error.empty()) {
        error = "[" + std::to_string(i) + "]: " + error;
        return nullptr;
      }
    }
    return items;
  }
  static void Copy(const std::vector<V>& from, std::vector<V>& to, const CopyScope& scope) {
    std::vector<V> items;
    items.reserve(from.size());
    for (const V& item : from) {  // a fresh vector: std::vector<bool> hands out proxies, not bool&
      V copy{};
      FieldValue<V>::Copy(item, copy, scope);
      items.push_back(std::move(copy));
    }
    to = std::move(items);
  }
};

}  // namespace eng

/*
 * Converts component field values to and from template JSON. Each Read checks the JSON's type and
 * form, then either stores the value and answers an empty string, or answers a message and leaves
 * the caller's value as it was. Write gives the form that Read accepts. Object and component
 * references go through shared helpers that parse the "@" text here and leave finding or naming
 * the target to the scope passed in.
 */
#include "engine/kernel/FieldValue.h"

#include <limits>

#include "engine/kernel/Resources.h"

namespace eng {

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::String:
      return "string";
    case FieldKind::Color:
      return "colour";
    case FieldKind::Vector2:
      return "Vector2";
    case FieldKind::Vector3:
      return "Vector3";
    case FieldKind::Enum:
      return "enum";
    case FieldKind::ObjectRef:
      return "object reference";
    case FieldKind::ComponentRef:
      return "component reference";
    case FieldKind::TemplateRef:
      return "template reference";
    case FieldKind::Record:
      return "record";
  }
  // The switch covers every declared kind, so only a value cast from outside the enum gets here.
  return "?";
}

std::optional<ReferencePath> ReferencePath::Parse(std::string_view text) {
  if (text.empty() || text[0] != '@') return std::nullopt;
  text.remove_prefix(1);
  ReferencePath ref;
  // The last colon separates the type, so "@A:B:Type" gives path "A:B" and type "Type". Without a
  // colon the type stays empty, and "@" alone gives an empty path, the root.
  const size_t colon = text.rfind(':');
  if (colon != std::string_view::npos) {
    ref.typeName = std::string(text.substr(colon + 1));
    // "@A:" announces a type but names none, so it is refused rather than read as an object
    // reference.
    if (ref.typeName.empty()) return std::nullopt;
    text = text.substr(0, colon);
  }
  ref.path = std::string(text);
  return ref;
}

std::string ReferencePath::ToString() const {
  return "@" + path + (typeName.empty() ? "" : ":" + typeName);
}

namespace detail {

std::string Shown(const Json& value) {
  constexpr size_t kMaxShown = 40;
  std::string text = value.dump();
  // Keeps a large array or object from flooding an error message: at most 40 bytes of it and the
  // dots.
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

std::string ReadRef(const Json& value, ComponentFilter filter, const ReadScope& scope, Object*& target) {
  // Cleared first, so the caller finds null after an error and after a JSON null, which is a valid
  // empty reference.
  target = nullptr;
  if (value.is_null()) return {};
  const char* expected = filter ? "expected a component reference \"@Path:Type\" or null, got "
                                : "expected an object reference \"@Path\" or null, got ";
  if (!value.is_string()) return expected + Shown(value);
  std::optional<ReferencePath> ref = ReferencePath::Parse(value.get_ref<const std::string&>());
  // The type must be present exactly when a filter is given. An object field refuses "@A/B:Type"
  // and a component field refuses "@A/B", both before the scope is asked.
  if (!ref || ref->typeName.empty() != (filter == nullptr)) return expected + Shown(value);
  std::string error = scope.Resolve(*ref, filter, target);
  if (!error.empty()) return "reference " + Shown(value) + " does not resolve: " + error;
  return {};
}

Json WriteRef(const Object* target, const WriteScope& scope, std::string& error) {
  if (!target) return nullptr;
  std::string text = scope.Reference(*target, error);
  // The error string must be empty on entry, since text left in it would turn a good reference
  // into null.
  if (!error.empty()) return nullptr;
  return text;
}

}  // namespace detail

using detail::Shown;

std::string FieldValue<bool>::Read(const Json& value, bool& out, const ReadScope&) {
  // Nothing is converted: 0, 1 and "true" are all refused.
  if (!value.is_boolean()) return "expected true or false, got " + Shown(value);
  out = value.get<bool>();
  return {};
}
Json FieldValue<bool>::Write(const bool& value, const WriteScope&, std::string&) {
  return value;
}

std::string FieldValue<int>::Read(const Json& value, int& out, const ReadScope&) {
  if (value.is_number_unsigned()) {
    // Compared as unsigned before narrowing, so huge values cannot wrap into range: 2147483647
    // passes and 2147483648 is refused. The library parses non-negative integers as unsigned, so
    // most values take this branch.
    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
      return "integer " + Shown(value) + " is out of range";
    out = static_cast<int>(value.get<uint64_t>());
    return {};
  }
  // A number written with a fraction, even 3.0, is stored as floating point and refused here.
  if (!value.is_number_integer()) return "expected an integer, got " + Shown(value);
  // Negative integers arrive here; the 64-bit copy lets -2147483649 be seen as out of range before
  // the cast.
  const int64_t v = value.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return "integer " + Shown(value) + " is out of range";
  out = static_cast<int>(v);
  return {};
}
Json FieldValue<int>::Write(const int& value, const WriteScope&, std::string&) {
  return value;
}

namespace {
template <class Number>
std::string ReadNumber(const Json& value, Number& out) {
  // Integers count as numbers too, so 3 is accepted for a float or double field.
  if (!value.is_number()) return "expected a number, got " + Shown(value);
  out = value.get<Number>();
  return {};
}
}  // namespace

std::string FieldValue<float>::Read(const Json& value, float& out, const ReadScope&) {
  return ReadNumber(value, out);
}
Json FieldValue<float>::Write(const float& value, const WriteScope&, std::string&) {
  return value;
}

std::string FieldValue<double>::Read(const Json& value, double& out, const ReadScope&) {
  return ReadNumber(value, out);
}
Json FieldValue<double>::Write(const double& value, const WriteScope&, std::string&) {
  return value;
}

std::string FieldValue<std::string>::Read(const Json& value, std::string& out, const ReadScope&) {
  if (!value.is_string()) return "expected a string, got " + Shown(value);
  out = value.get<std::string>();
  return {};
}
Json FieldValue<std::string>::Write(const std::string& value, const WriteScope&, std::string&) {
  return value;
}

std::string FieldValue<Color>::Read(const Json& value, Color& out, const ReadScope&) {
  // Stays empty both for a value that is not a string and for text that FromHex rejects, so one
  // message serves both.
  std::optional<Color> color;
  if (value.is_string()) color = Color::FromHex(value.get_ref<const std::string&>());
  if (!color) return "malformed colour " + Shown(value) + ": expected \"#RRGGBB\" or \"#RRGGBBAA\"";
  out = *color;
  return {};
}
Json FieldValue<Color>::Write(const Color& value, const WriteScope&, std::string&) {
  return value.ToHex();
}

namespace {
// Vectors are arrays of numbers of exactly their dimension: [x, y] or [x, y, z].
bool ReadFloats(const Json& value, std::span<float> out) {
  // The span's length sets the dimension: a Vector2 passes two floats, so [1, 2, 3] is refused.
  // Every element is checked before the first is converted, because get would throw on a string.
  if (!value.is_array() || value.size() != out.size()) return false;
  for (const Json& v : value)
    if (!v.is_number()) return false;
  for (size_t i = 0; i < out.size(); ++i) out[i] = value[i].get<float>();
  return true;
}
}  // namespace

std::string FieldValue<Vector2>::Read(const Json& value, Vector2& out, const ReadScope&) {
  // Read into a local array first, so a malformed value leaves the field untouched.
  float v[2];
  if (!ReadFloats(value, v)) return "expected [x, y], got " + Shown(value);
  out = {v[0], v[1]};
  return {};
}
Json FieldValue<Vector2>::Write(const Vector2& value, const WriteScope&, std::string&) {
  return Json::array({value.x, value.y});
}

std::string FieldValue<Vector3>::Read(const Json& value, Vector3& out, const ReadScope&) {
  // Three floats here, so [1, 2] is refused rather than filled up with a zero.
  float v[3];
  if (!ReadFloats(value, v)) return "expected [x, y, z], got " + Shown(value);
  out = {v[0], v[1], v[2]};
  return {};
}
Json FieldValue<Vector3>::Write(const Vector3& value, const WriteScope&, std::string&) {
  return Json::array({value.x, value.y, value.z});
}

std::string FieldValue<TemplateRef>::Read(const Json& value, TemplateRef& out, const ReadScope&) {
  if (value.is_null()) {
    // Null clears the reference, and Write turns an empty one back into null.
    out = {};
    return {};
  }
  const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
  // The empty test must come before the first character is looked at.
  if (!text || text->empty() || (*text)[0] != '#')
    return "expected a template reference \"#Folder/Name\" or null, got " + Shown(value);
  std::string normalized, error;
  // The path is normalized without its "#" and stored that way; Write puts the mark back. A path
  // that is refused leaves the field unchanged and its reason ends the message.
  if (!Resources::NormalizePath(std::string_view(*text).substr(1), normalized, error))
    return "template reference " + Shown(value) + ": " + error;
  out.name = std::move(normalized);
  return {};
}
Json FieldValue<TemplateRef>::Write(const TemplateRef& value, const WriteScope&, std::string&) {
  if (value.empty()) return nullptr;
  return "#" + value.name;
}

}  // namespace eng

#pragma once
// Event properties as the analytics services receive them: an insertion-ordered list of named,
// typed values. The services type values differently (one sends 32-bit integers as text, another
// everything as text), so a value keeps its exact type until a service converts it.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

using PropertyValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

class Properties {
 public:
  using Entry = std::pair<std::string, PropertyValue>;

  Properties() = default;
  Properties(std::initializer_list<Entry> entries);

  // An existing key keeps its place and takes the new value; a new key goes last.
  void Set(std::string_view key, PropertyValue value);
  const PropertyValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  std::vector<std::string> Keys() const;

  bool operator==(const Properties&) const = default;

 private:
  std::vector<Entry> entries_;
};

// A property map that may be absent altogether (an event tracked "without properties").
using OptionalProperties = std::optional<Properties>;

// "null", "bool", "int32", "int64", "float", "double" or "string": for logs and test messages.
std::string_view TypeName(const PropertyValue& value);

// A float becomes the shortest decimal that reads back as the same float (0.25f is 0.25, 0.012f is
// 0.012), so a stored file never shows single-precision noise.
nlohmann::ordered_json ToJson(const PropertyValue& value);
nlohmann::ordered_json ToJson(const Properties& properties);

// The text a value has when a service takes text only: integers in decimal, "True"/"False",
// floating values as their shortest round-trip decimal, null as "".
std::string ToText(const PropertyValue& value);

}  // namespace eng

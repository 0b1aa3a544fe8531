/*
 * Keeps key-value pairs in a list searched by key and turns their values into JSON or text. Set
 * and Find walk the list from the front, and entries keep the order in which their keys were first
 * set. Both ToJson and ToText branch on the type a value holds, and both rely on ShortestText for
 * floats.
 */
#include "engine/sdk/Properties.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace eng {

// Going through Set means a key listed twice keeps its first place and takes the last value.
Properties::Properties(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) Set(entry.first, entry.second);
}

void Properties::Set(std::string_view key, PropertyValue value) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (found != entries_.end()) {
    found->second = std::move(value);
    return;
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

// The answer points into the list and is no copy, so a later Set of the same key changes the value
// behind it.
const PropertyValue* Properties::Find(std::string_view key) const {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string> Properties::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.first);
  return keys;
}

std::string_view TypeName(const PropertyValue& value) {
  static constexpr std::string_view kNames[] = {"null",  "bool",   "int32", "int64",
                                                "float", "double", "string"};
  // index() is the position of the held type in the variant, so kNames must follow the variant's
  // order; position 3 is int64.
  return kNames[value.index()];
}

namespace {

template <class F>
std::string ShortestText(F number) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace

nlohmann::ordered_json ToJson(const PropertyValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, float>) {
          // Through its shortest text, so 0.012f is written 0.012 and not 0.012000000104308128.
          const std::string text = ShortestText(v);
          // This starting value stands if the text cannot be read back, which leaves plain
          // widening.
          double widened = v;
          std::from_chars(text.data(), text.data() + text.size(), widened);
          return widened;
        } else {
          return v;
        }
      },
      value);
}

nlohmann::ordered_json ToJson(const Properties& properties) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : properties) object[key] = ToJson(value);
  return object;
}

std::string ToText(const PropertyValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<T, bool>) {
          // bool needs its own branch, as std::to_chars takes no bool.
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else {
          return ShortestText(v);
        }
      },
      value);
}

}  // namespace eng

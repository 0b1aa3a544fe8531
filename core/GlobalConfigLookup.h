#pragma once
// The lookup of design values by id over the global configuration table: a value set by the debug
// panel shadows the table's. The table manager derives from it:
//
//   class GlobalDataManager : public TableManager<GlobalData, GlobalDataManager>,
//                             public GlobalConfigLookup<GlobalDataManager> { ... };
//
// M::GetItem(id) answers the row (with `Value` and `StringValue`) or null.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ConfigId.h"
#include "engine/kernel/Random.h"

template <class M>
class GlobalConfigLookup {
 public:
  // The override when it is not 0, else the row's value, else 0. An override of exactly 0 does
  // not shadow: it is how the debug panel clears one.
  float GetConfigValue(int key) const {
    const auto it = debugValue.find(key);
    if (it != debugValue.end() && it->second != 0) return it->second;
    const auto* row = static_cast<const M*>(this)->GetItem(key);
    return row ? row->Value : 0;
  }

  void SetConfingValue(int key, float value) { debugValue[key] = value; }

  // The loading-screen tip keys of id 11, in table order; none without the row or its text.
  std::vector<std::string> GetTipKeys() const {
    std::vector<std::string> keys;
    const auto* row = static_cast<const M*>(this)->GetItem(ConfigId::LoadingTips);
    if (!row) return keys;
    std::string_view text = row->StringValue;
    while (!text.empty()) {
      const size_t slash = text.find('/');
      const std::string_view key = text.substr(0, slash);
      if (!key.empty()) keys.emplace_back(key);  // "a//b" has no empty tip between
      if (slash == std::string_view::npos) break;
      text.remove_prefix(slash + 1);
    }
    return keys;
  }

  // One of the tip keys, each as likely; "" when there are none.
  std::string PickTipKey() const {
    const std::vector<std::string> keys = GetTipKeys();
    if (keys.empty()) return "";
    return keys[eng::Random::Range(0, static_cast<int>(keys.size()))];
  }

 protected:
  // Overrides by id; empty at creation.
  std::unordered_map<int, float> debugValue;
};

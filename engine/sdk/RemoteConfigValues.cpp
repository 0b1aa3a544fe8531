/*
 * Reads the active map alone: values that were fetched but not yet activated appear in neither the
 * keys nor the lookups.
 */
#include "engine/sdk/RemoteConfigService.h"

namespace eng {

std::vector<std::string> RemoteConfigValues::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(active_.size());
  // A std::map iterates in key order, so the keys come out sorted.
  for (const auto& entry : active_) keys.push_back(entry.first);
  return keys;
}

std::optional<RemoteConfigValue> RemoteConfigValues::Get(const std::string& key) const {
  auto found = active_.find(key);
  if (found == active_.end()) return std::nullopt;
  return found->second;
}

}  // namespace eng

/*
 * Keeps settings in a map from key to a variant of int, float or string. Typed reads go through
 * Find and writes through Put, so a key holds one value, with the type of its last write.
 */
#include "engine/store/MemoryStore.h"

namespace eng {

template <typename T>
const T* MemoryStore::Find(std::string_view key) const {
  // The map's transparent comparator accepts a string_view, so the lookup builds no temporary
  // string.
  auto it = values_.find(key);
  // get_if gives null when the key holds another type, so after SetInt("a", 1) a GetFloat("a", 2)
  // answers 2, not 1.
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

// True whatever type is stored, so a key can exist while a getter of another type answers its
// default.
bool MemoryStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Erasing end() is undefined, so a missing key is simply left alone.
  if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() {
  values_.clear();
}

}  // namespace eng

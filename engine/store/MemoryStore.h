#pragma once
// A store that lives and dies with the process: the test double, and the store in use until the
// app installs a file-backed one.
#include <map>
#include <string>
#include <variant>

#include "engine/store/Store.h"

namespace eng {

class MemoryStore final : public Store {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  using Value = std::variant<int, float, std::string>;

  template <typename T>
  const T* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng

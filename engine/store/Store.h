#pragma once
// The key-value settings store the game's saved records sit on. A key holds one value of one type:
// reading it as another type answers the default, setting it with another type replaces both.
// A file-backed store has written each Set when it returns: there is nothing to save at exit.
#include <string>
#include <string_view>

namespace eng {

class Store {
 public:
  virtual ~Store() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // True whatever the type of the value held.
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

}  // namespace eng

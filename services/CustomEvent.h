#pragma once
// An event name with text parameters. Nothing in this game constructs one yet.
#include <map>
#include <string>

struct CustomEvent {
  std::string name;
  std::map<std::string, std::string> params;

  explicit CustomEvent(std::string eventName) : name(std::move(eventName)) {}
  CustomEvent(std::string eventName, std::string key, std::string value) : name(std::move(eventName)) {
    params.emplace(std::move(key), std::move(value));
  }
  CustomEvent(std::string eventName, const std::map<std::string, std::string>* values)
      : name(std::move(eventName)) {
    if (values) params = *values;
  }
};

#pragma once
// Table texts given in memory for the tables whose names start with a prefix (a made-up song table
// for a benchmark or a test); every other table from the content folder.
#include <optional>
#include <string>
#include <utility>

#include "core/tables/ContentTableTextSource.h"
#include "core/tables/ITableTextSource.h"

class OverrideTableTextSource final : public ITableTextSource {
 public:
  OverrideTableTextSource(std::string namePrefix, std::string text)
      : prefix_(std::move(namePrefix)), text_(std::move(text)) {}
  std::optional<std::string> LoadText(const std::string& name) const override {
    if (name.starts_with(prefix_)) return text_;
    return content_.LoadText(name);
  }

 private:
  std::string prefix_;
  std::string text_;
  ContentTableTextSource content_;
};

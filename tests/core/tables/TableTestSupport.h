#pragma once
// Table texts served from memory, and a fixture that gives each test a clean table world: its own
// text source, the configuration flag off and GameLog printing everything.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Debuger/GameLog.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ITableTextSource.h"

namespace tables_test {

class MapTextSource final : public ITableTextSource {
 public:
  explicit MapTextSource(std::map<std::string, std::string>& texts) : texts_(texts) {}
  std::optional<std::string> LoadText(const std::string& name) const override {
    const auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string>& texts_;
};

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ITableTextSource::Use(std::make_unique<MapTextSource>(texts));
    ConfigState::isConfigFinish = false;
    GameLog::DebugLevel = EDebugLevel{0};
  }
  void TearDown() override {
    ITableTextSource::Use(nullptr);
    ConfigState::isConfigFinish = false;
  }

  // Table texts by name, read at every parse.
  std::map<std::string, std::string> texts;
};

}  // namespace tables_test

#pragma once
// A clean translator per test: the whole-game harness (fresh engine, temporary folder, the
// repository's content), a fresh settings store, the configuration flag set, the device set to
// English, and translation tables served from memory unless a test asks for the shipped one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/ConfigState.h"
#include "core/tables/ITableTextSource.h"
#include "engine/device/SystemLocale.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/TextFonts.h"
#include "tests/harness/GameHarness.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/localisation/LocalizationText.h"

namespace uiloc_test {

// Texts by table name; a missing name is not loaded.
class MemoryTextSource final : public ITableTextSource {
 public:
  explicit MemoryTextSource(const std::map<std::string, std::string>& texts) : texts_(texts) {}
  std::optional<std::string> LoadText(const std::string& name) const override {
    const auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
  }

 private:
  const std::map<std::string, std::string>& texts_;
};

// One translation row: the key, then column -> text.
struct Row {
  std::string key;
  std::map<std::string, std::string> texts;
};

// A table in the game's text format over the given columns; cells a row does not name stay empty.
inline std::string TranslationTable(const std::vector<std::string>& columns, const std::vector<Row>& rows) {
  std::string table = "Key";
  for (const auto& c : columns) table += "\t" + c + " text";
  table += "\nKey";
  for (const auto& c : columns) table += "\t" + c;
  table += "\n";
  for (const Row& row : rows) {
    table += row.key;
    for (const auto& c : columns) {
      const auto it = row.texts.find(c);
      table += "\t" + (it == row.texts.end() ? std::string() : it->second);
    }
    table += "\n";
  }
  return table;
}

class LocalisationTest : public quor::test::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    eng::RegisterUiComponents();
    LanguageManager::ResetForTest();
    eng::Prefs::Use(nullptr);
    eng::SystemLocale::SetForTest({eng::SystemLanguage::English, std::string("US")});
    eng::TextFonts::SetLanguage("English");
    ConfigState::isConfigFinish = true;
    ITableTextSource::Use(std::make_unique<MemoryTextSource>(texts));
  }
  void TearDown() override {
    GameHarness::TearDown();  // labels leave the lists before the translator is forgotten
    LanguageManager::ResetForTest();
    ITableTextSource::Use(nullptr);
    eng::SystemLocale::ResetForTest();
    eng::TextFonts::SetLanguage("English");
    ConfigState::isConfigFinish = false;
    eng::Prefs::Use(nullptr);
  }

  void SetTable(const std::vector<std::string>& columns, const std::vector<Row>& rows) {
    texts[std::string(LanguageManager::kLanguagePath)] = TranslationTable(columns, rows);
  }
  // The shipped content's table, read as the game reads it.
  void UseShippedTable() { ITableTextSource::Use(nullptr); }

  static std::string Saved() { return eng::Prefs::Current().GetString("UsedLanguage_DataName", "<none>"); }

  std::map<std::string, std::string> texts;
};

}  // namespace uiloc_test

/*
 * Pins how a table manager turns parsed rows into an array and a key map. The first Instance()
 * call parses if the configuration is finished, and Reload parses again and replaces both. The
 * array keeps the rows in file order, while the map holds only those with a non-zero key. A parse
 * that fails leaves the manager empty instead of with its old rows.
 */
#include "core/tables/TableManager.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "tests/core/tables/TableTestSupport.h"

namespace {

using tables_test::TablesTest;

struct KeyedRow : ITableItem {
  static constexpr std::string_view kRowName = "KeyedRow";
  int Id = 0;
  std::string Name;
  int Key() const override { return Id; }
  static void DeclareFields(TableFields<KeyedRow>& f) {
    f.Add("Id", &KeyedRow::Id).Add("Name", &KeyedRow::Name);
  }
};

class KeyedManager : public TableManager<KeyedRow, KeyedManager> {
 public:
  std::string TableName() const override { return "Tables/Keyed"; }
};

class TableManagerTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Parsing happens at creation, so an instance left from another test would hide this test's
    // text.
    KeyedManager::DestroyInstanceForTest();
  }
  void TearDown() override {
    KeyedManager::DestroyInstanceForTest();
    TablesTest::TearDown();
  }
};

TEST_F(TableManagerTest, KeyZeroIsNotMappedAndALaterDuplicateWins) {
  texts["Tables/Keyed"] = "c\nId\tName\n3\tfirst\n0\tzero\n3\tthird\n";
  ConfigState::isConfigFinish = true;
  const KeyedManager* manager = KeyedManager::Instance();
  ASSERT_NE(manager->GetItem(3), nullptr);
  EXPECT_EQ(manager->GetItem(3)->Name, "third");
  EXPECT_EQ(manager->GetItem(0), nullptr);
  EXPECT_FALSE(manager->ContainsItem(0));
  EXPECT_TRUE(manager->ContainsItem(3));
  // All three rows count, since the array keeps the unmapped row 0 and the replaced first row 3.
  EXPECT_EQ(manager->GetAllCount(), 3);
  ASSERT_NE(manager->GetAllItem(), nullptr);
  EXPECT_EQ((*manager->GetAllItem())[1].Name, "zero");
}

TEST_F(TableManagerTest, AManagerTouchedBeforeTheConfigurationStaysEmptyUntilReload) {
  texts["Tables/Keyed"] = "c\nId\tName\n7\tseven\n";
  KeyedManager* manager = KeyedManager::Instance();
  EXPECT_EQ(manager->GetAllCount(), 0);
  EXPECT_EQ(manager->GetAllItem(), nullptr);

  // Setting the flag later does not parse by itself; Reload does.
  ConfigState::isConfigFinish = true;
  EXPECT_EQ(KeyedManager::Instance()->GetItem(7), nullptr);
  manager->Reload();
  ASSERT_NE(manager->GetItem(7), nullptr);
  EXPECT_EQ(manager->GetItem(7)->Name, "seven");
}

TEST_F(TableManagerTest, ReloadRebuildsTheKeyMapFromScratch) {
  texts["Tables/Keyed"] = "c\nId\tName\n7\tseven\n8\teight\n";
  ConfigState::isConfigFinish = true;
  KeyedManager* manager = KeyedManager::Instance();
  // This shared pointer keeps the old array alive: Reload puts a new array in place and does not
  // edit the old one.
  const auto before = manager->GetAllItem();
  texts["Tables/Keyed"] = "c\nId\tName\n8\tacht\n";
  manager->Reload();
  EXPECT_EQ(manager->GetItem(7), nullptr);
  EXPECT_EQ(manager->GetItem(8)->Name, "acht");
  EXPECT_EQ(manager->GetAllCount(), 1);
  // Whoever still holds the old rows keeps them intact.
  EXPECT_EQ((*before)[0].Name, "seven");
}

TEST_F(TableManagerTest, AFailedParseLeavesNoRowsAndSaysWhichTable) {
  texts["Tables/Keyed"] = "c\nId\tName\n1\tone\n";
  ConfigState::isConfigFinish = true;
  KeyedManager* manager = KeyedManager::Instance();
  ASSERT_EQ(manager->GetAllCount(), 1);

  // x is no Int32, and this one cell costs the whole table: row 1, loaded a moment ago, is gone
  // too.
  texts["Tables/Keyed"] = "c\nId\tName\nx\tone\n";
  eng::LogCapture log;
  manager->Reload();
  EXPECT_EQ(manager->GetAllCount(), 0);
  EXPECT_EQ(manager->GetItem(1), nullptr);
  EXPECT_EQ(log.Lines().back().text, "[ERROR]--Table paser err: Tables/Keyed is null.");

  // A text that is not loaded at all fails the same way.
  texts.clear();
  // The failed reload above logged the same two lines, so without clearing, the checks below would
  // pass on old output.
  log.Clear();
  manager->Reload();
  EXPECT_EQ(manager->GetAllItem(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "[ERROR]--表格文件行数错误：Tables/Keyed"));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "Table paser err: Tables/Keyed is null."));
}

TEST_F(TableManagerTest, TableDataIsTheRowArray) {
  texts["Tables/Keyed"] = "c\nId\tName\n1\tone\n";
  ConfigState::isConfigFinish = true;
  const ITableManager& manager = *KeyedManager::Instance();
  EXPECT_EQ(manager.TableName(), "Tables/Keyed");
  // any_cast needs the exact type, const included, and throws std::bad_any_cast on a mismatch.
  const auto rows = std::any_cast<std::shared_ptr<const std::vector<KeyedRow>>>(manager.TableData());
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->front().Name, "one");
}

}  // namespace

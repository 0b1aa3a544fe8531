/*
 * Checks the cache of note charts kept by file name. Load answers from the cache or else reads and
 * parses the text, while GetTable looks in the cache alone. The rows are shared and can be written
 * to, so callers see each other's changes.
 */
#include "core/tables/NoteDataManager.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "tests/core/tables/TableTestSupport.h"

namespace {

using tables_test::TablesTest;

class NoteDataManagerTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // The cache lives in the single instance, so charts from an earlier test would otherwise
    // answer here.
    NoteDataManager::DestroyInstanceForTest();
  }
  void TearDown() override {
    NoteDataManager::DestroyInstanceForTest();
    TablesTest::TearDown();
  }

  static constexpr const char* kChart =
      "c\nLine\tId\tStartTime\tEndTime\n1\t1101\t500\t500\n4\t1201\t900\t1400\n";
};

TEST_F(NoteDataManagerTest, LoadCachesTheSameRowsByName) {
  texts["Notes/song_01.txt"] = kChart;
  NoteDataManager* manager = NoteDataManager::Instance();
  EXPECT_EQ(manager->GetTable("Notes/song_01.txt"), nullptr);

  const TableRows<NoteData> first = manager->Load("Notes/song_01.txt");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->size(), 2u);
  // A changed text is not read again: the cache answers, with what the playing field wrote.
  (*first)[1].isEndNote = true;
  texts["Notes/song_01.txt"] = "c\nLine\n2\n";
  const TableRows<NoteData> second = manager->Load("Notes/song_01.txt");
  // Compares pointers, so equal rows in a second table would not pass; a fresh read would give one
  // row.
  EXPECT_EQ(second, first);
  EXPECT_TRUE((*second)[1].isEndNote);
  EXPECT_EQ(manager->GetTable("Notes/song_01.txt"), first);
}

TEST_F(NoteDataManagerTest, AFailedLoadIsLoggedAndTriedAgainNextTime) {
  NoteDataManager* manager = NoteDataManager::Instance();
  eng::LogCapture log;
  EXPECT_EQ(manager->Load("Notes/x.txt"), nullptr);
  EXPECT_EQ(log.Lines().back().text, "[ERROR]--Table paser err: Notes/x.txt is null.");
  // A failure leaves no entry behind, which is why the next Load reads the text again and
  // succeeds.
  EXPECT_EQ(manager->GetTable("Notes/x.txt"), nullptr);

  texts["Notes/x.txt"] = kChart;
  const TableRows<NoteData> rows = manager->Load("Notes/x.txt");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ((*rows)[1].EndTime, 1400);
}

}  // namespace

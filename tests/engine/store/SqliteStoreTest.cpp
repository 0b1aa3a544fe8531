// What only the file-backed store does: its file, the files it refuses, and writes that fail.
// Shared behaviour is in StoreTest.cpp; surviving a killed process in SqliteStoreDurabilityTest.cpp.
#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/kernel/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A second connection to the store's file, as a player's sqlite3 shell would be.
class RawConnection {
 public:
  // ADD_FAILURE rather than ASSERT, because a constructor cannot use the fatal form. SQLite
  // normally hands back a handle even when the open fails, so the destructor closes db_ in both
  // cases; closing a null handle does nothing.
  explicit RawConnection(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  ~RawConnection() { sqlite3_close(db_); }

  // Runs several statements in one call when they are separated by semicolons; the first failure
  // stops the rest.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << error;
    // SQLite allocates the message and the caller frees it. After a success the pointer is still
    // null, which sqlite3_free accepts.
    sqlite3_free(error);
  }
  // Answers the first column of the first row. The query must yield a row whose first column is
  // not NULL; no row at all is reported as a failure and answers "".
  std::string QueryText(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    // Comes after the copy into the string, because the column's text belongs to the statement and
    // goes with it. Finalizing the null statement of a failed prepare does nothing.
    sqlite3_finalize(statement);
    return text;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  // Gives the same path on each call within a test, so the store and a RawConnection meet in one
  // file.
  fs::path File() const { return folder_.path() / kPrefsFileName; }

  // A fixture member, so it outlives the stores and connections a test body holds as locals: they
  // close before the folder goes.
  test::TempFolder folder_;
};

TEST_F(SqliteStoreTest, OpenCreatesMissingFoldersAndAWalDatabase) {
  // Neither "data" nor "quor" exists yet, so Open has two levels of folders to make.
  fs::path file = folder_.path() / "data" / "quor" / kPrefsFileName;
  auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetInt("UserType", 1);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(store->file(), file);
  // WAL mode is recorded in the database file itself, so a fresh connection sees it without
  // setting it. The temporary connection closes at the end of this statement.
  EXPECT_EQ(RawConnection(file).QueryText("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, ValuesAreVisibleToAnotherConnectionAtOnce) {
  auto store = SqliteStore::Open(File());
  ASSERT_NE(store, nullptr);
  store->SetString("GamePlayCountry", "NZ");
  RawConnection other(File());
  EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'GamePlayCountry'"), "NZ");
  // The second write happens while the other connection is still open. It must be committed at
  // once too, not held back in a transaction of the store.
  store->SetString("GamePlayCountry", "JP");
  EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'GamePlayCountry'"), "JP");
}

struct RefusedFile {
  // Becomes the test's name suffix, so it may hold only letters and digits.
  const char* name;
  // Makes what sits at the path; answers the path to open.
  fs::path (*make)(const fs::path& folder);
};

fs::path Garbage(const fs::path& folder) {
  fs::path file = folder / kPrefsFileName;
  // The file starts with 8192 bytes of 0x7f, so it lacks SQLite's header. The temporary stream is
  // flushed and closed at the end of the statement, before the path is handed on.
  std::ofstream(file, std::ios::binary) << std::string(8192, '\x7f') << "this is not a database";
  return file;
}
fs::path Folder(const fs::path& folder) {
  // A directory takes the very path of the database file. It is no regular file, so the test skips
  // the byte comparison for it.
  fs::create_directory(folder / kPrefsFileName);
  return folder / kPrefsFileName;
}
fs::path UnderAFile(const fs::path& folder) {
  // The parent of the path is a regular file, so the missing folders cannot be created there.
  std::ofstream(folder / "plain") << "a file, not a folder";
  return folder / "plain" / kPrefsFileName;
}
fs::path ForeignDatabase(const fs::path& folder) {
  fs::path file = folder / kPrefsFileName;
  // A valid database whose prefs table has other columns. Switching it to WAL would already alter
  // its header bytes, so the byte comparison catches more than changed rows.
  RawConnection(file).Exec("CREATE TABLE prefs (name TEXT, data BLOB)");
  return file;
}

// Uses WithParamInterface and not TestWithParam, because SqliteStoreTest already brings the
// ::testing::Test base and a second one would be ambiguous.
class SqliteStoreRefusesTest : public SqliteStoreTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(SqliteStoreRefusesTest, LogsAnErrorAndAnswersNullLeavingTheFileAlone) {
  fs::path file = GetParam().make(folder_.path());
  // Read before Open gets a chance to touch the file. It stays empty for a folder or a path under
  // a file, which switches off the comparison below.
  std::string before = fs::is_regular_file(file) ? ReadAll(file) : "";
  LogCapture log;

  EXPECT_EQ(SqliteStore::Open(file), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, file.string())) << "no error naming the file";
  if (!before.empty()) {
    // A plain comparison inside EXPECT_TRUE keeps thousands of binary bytes out of the failure
    // message.
    EXPECT_TRUE(ReadAll(file) == before) << "the refused file was changed";
  }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteStoreRefusesTest,
                         ::testing::Values(RefusedFile{"Garbage", Garbage}, RefusedFile{"Folder", Folder},
                                           RefusedFile{"UnderAFile", UnderAFile},
                                           RefusedFile{"ForeignDatabase", ForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another connection's triggers make every write fail the way a full disk would: inside the
// statement, after the store has bound and started it.
TEST_F(SqliteStoreTest, FailedWriteLogsAndKeepsTheOldValue) {
  auto store = SqliteStore::Open(File());
  ASSERT_NE(store, nullptr);
  store->SetInt("Coin", 10);
  store->SetString("Name", "old");
  RawConnection other(File());
  // RAISE(ABORT) undoes the statement and makes 'disk full' its error text, which the log check
  // looks for. BEFORE INSERT fires even if the key exists and the insert would end as an update or
  // a replacement, so overwriting "Coin" is stopped too.
  other.Exec(
      "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
      "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;");

  {
    LogCapture log;
    store->SetInt("Coin", 20);
    store->SetFloat("Coin", 1.5f);
    store->SetString("New", "value");
    store->DeleteKey("Name");
    // The delete trigger runs per row, so this fails only because "Coin" and "Name" are still in
    // the table.
    store->DeleteAll();
    // Five writes, five lines: a write that logged twice or failed silently would change the
    // count.
    EXPECT_EQ(log.Count(LogChannel::Error, "disk full"), 5);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "\"Coin\""));
  }
  // The failed SetFloat must not have changed the type either, or GetInt would answer its default
  // 0 instead of 10.
  EXPECT_EQ(store->GetInt("Coin"), 10);
  EXPECT_FALSE(store->HasKey("New"));
  EXPECT_EQ(store->GetString("Name"), "old");

  // The failed statements were reset: the store writes again once the fault is gone.
  other.Exec("DROP TRIGGER no_insert; DROP TRIGGER no_delete;");
  store->SetInt("Coin", 30);
  store->SetString("New", "value");
  EXPECT_EQ(store->GetInt("Coin"), 30);
  EXPECT_EQ(store->GetString("New"), "value");
}

TEST_F(SqliteStoreTest, IntBeyondRangeInTheFileAnswersTheDefault) {
  auto store = SqliteStore::Open(File());
  ASSERT_NE(store, nullptr);
  // The values go in by position: key, type, value. 5000000000 is above the int maximum
  // 2147483647; cut down to 32 bits it would read as 705032704, a wrong value that looks valid.
  // The row is written behind the store's back because SetInt cannot take such a number.
  RawConnection(File()).Exec("INSERT INTO prefs VALUES ('Coin', 'int', 5000000000)");
  LogCapture log;
  EXPECT_EQ(store->GetInt("Coin", 3), 3);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "\"Coin\""));
}

}  // namespace
}  // namespace eng

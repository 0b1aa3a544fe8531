#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

// The type column keeps what each key holds, so that reading it as another type answers the default.
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

// Another connection (a player's sqlite3 shell, a second copy of the game) may hold the write lock
// for a moment; waiting this long beats losing the write.
constexpr int kBusyTimeoutMs = 250;

// NORMAL, not FULL: in WAL mode a commit has reached the operating system when sqlite3_step returns,
// which is all that a killed process needs; FULL would add an fsync per write against power loss.
constexpr const char* kSetupSql =
    "PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL,"
    "  value"
    ") WITHOUT ROWID;";

constexpr const char* kStatementSql[] = {
    "SELECT value FROM prefs WHERE key = ?1 AND type = ?2",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

bool CreateParentFolder(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (!error) return true;
  Log::Error("Settings store: cannot create the folder of " + file.string() + ": " + error.message());
  return false;
}

}  // namespace

// One use of a prepared statement. Binds copy nothing (the caller's text outlives the use), and the
// statement is reset and unbound when the use ends, so the next call starts clean even after an error.
class SqliteStore::Use {
 public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  void BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty string_view may carry one.
    const char* data = text.data() ? text.data() : "";
    Check(sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  void BindInt(int index, sqlite3_int64 value) { Check(sqlite3_bind_int64(statement_, index, value)); }
  void BindDouble(int index, double value) { Check(sqlite3_bind_double(statement_, index, value)); }
  void BindNull(int index) { Check(sqlite3_bind_null(statement_, index)); }

  // A failed bind answers its own code, so the caller has one place to look.
  int Step() { return bindResult_ == SQLITE_OK ? sqlite3_step(statement_) : bindResult_; }
  sqlite3_stmt* statement() const { return statement_; }

 private:
  void Check(int result) {
    if (bindResult_ == SQLITE_OK) bindResult_ = result;
  }

  sqlite3_stmt* statement_;
  int bindResult_ = SQLITE_OK;
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file) {
  // Absolute, so that no path can read as ":memory:" or a "file:" URI.
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(file, error);
  if (error) {
    Log::Error("Settings store: bad path " + file.string() + ": " + error.message());
    return nullptr;
  }
  if (!CreateParentFolder(path)) return nullptr;

  sqlite3* db = nullptr;
  int result = sqlite3_open_v2(
      path.c_str(), &db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
  if (result != SQLITE_OK) {
    Log::Error("Settings store: cannot open " + path.string() + ": " +
               (db ? sqlite3_errmsg(db) : sqlite3_errstr(result)));
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, std::move(path)));
  if (!store->Initialise()) return nullptr;
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  if (sqlite3_close(db_) != SQLITE_OK)
    Log::Error("Settings store: closing " + file_.string() + " failed: " + sqlite3_errmsg(db_));
}

// The schema comes first: it is the first read of the file, where a file that is not a database or
// has another shape shows, and it leaves such a file as it was. Only then is the journal switched.
bool SqliteStore::Initialise() {
  auto fail = [this](std::string_view step) {
    Log::Error("Settings store: cannot open " + file_.string() + " (" + std::string(step) +
               "): " + sqlite3_errmsg(db_));
    return false;
  };
  static_assert(std::size(kStatementSql) == kStatementCount);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_exec(db_, kSetupSql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("schema");
  for (int i = 0; i < kStatementCount; ++i) {
    if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
        SQLITE_OK)
      return fail(kStatementSql[i]);
  }

  sqlite3_stmt* journal = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &journal, nullptr) != SQLITE_OK)
    return fail("journal mode");
  int result = sqlite3_step(journal);
  std::string mode;
  if (result == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
  sqlite3_finalize(journal);
  if (result != SQLITE_ROW) return fail("journal mode");
  if (mode != "wal")
    Log::Warning("Settings store: " + file_.string() + " stays in journal mode " + mode + " instead of wal");
  return true;
}

void SqliteStore::LogFailure(std::string_view what, std::string_view key) const {
  Log::Error("Settings store " + file_.string() + ": " + std::string(what) + " " + Quoted(key) +
             " failed: " + sqlite3_errmsg(db_));
}

bool SqliteStore::Found(Use& use, std::string_view key) const {
  int result = use.Step();
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) LogFailure("reading", key);
  return false;
}

void SqliteStore::Run(Use& use, std::string_view what, std::string_view key) {
  // A single statement outside BEGIN is its own transaction: on failure the old value stays.
  if (use.Step() != SQLITE_DONE) LogFailure(what, key);
}

template <typename Bind>
void SqliteStore::Put(std::string_view key, std::string_view type, Bind bindValue) {
  Use use(statements_[kPut]);
  use.BindText(1, key);
  use.BindText(2, type);
  bindValue(use);
  Run(use, "writing", key);
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
  Use use(statements_[kSelect]);
  use.BindText(1, key);
  use.BindText(2, kIntType);
  if (!Found(use, key)) return defaultValue;
  sqlite3_int64 value = sqlite3_column_int64(use.statement(), 0);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    Log::Error("Settings store " + file_.string() + ": " + Quoted(key) + " holds an int beyond range");
    return defaultValue;
  }
  return static_cast<int>(value);
}

void SqliteStore::SetInt(std::string_view key, int value) {
  Put(key, kIntType, [value](Use& use) { use.BindInt(3, value); });
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  Use use(statements_[kSelect]);
  use.BindText(1, key);
  use.BindText(2, kFloatType);
  if (!Found(use, key)) return defaultValue;
  // SQLite keeps a NaN as NULL, so under the float type NULL reads back as NaN.
  if (sqlite3_column_type(use.statement(), 0) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  // Every float is exact as a double, so the round trip through REAL loses nothing.
  return static_cast<float>(sqlite3_column_double(use.statement(), 0));
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  Put(key, kFloatType, [value](Use& use) {
    if (std::isnan(value))
      use.BindNull(3);
    else
      use.BindDouble(3, value);
  });
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  Use use(statements_[kSelect]);
  use.BindText(1, key);
  use.BindText(2, kStringType);
  if (!Found(use, key)) return std::string(defaultValue);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.statement(), 0));
  int size = sqlite3_column_bytes(use.statement(), 0);
  return text ? std::string(text, size) : std::string();
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Put(key, kStringType, [value](Use& use) { use.BindText(3, value); });
}

bool SqliteStore::HasKey(std::string_view key) const {
  Use use(statements_[kHas]);
  use.BindText(1, key);
  return Found(use, key);
}

void SqliteStore::DeleteKey(std::string_view key) {
  Use use(statements_[kDelete]);
  use.BindText(1, key);
  Run(use, "deleting", key);
}

void SqliteStore::DeleteAll() {
  Use use(statements_[kDeleteAll]);
  if (use.Step() != SQLITE_DONE)
    Log::Error("Settings store " + file_.string() + ": deleting every key failed: " + sqlite3_errmsg(db_));
}

}  // namespace eng

#pragma once
// The settings store on an SQLite file, the one the game keeps in its persistent folder.
// Each Set is its own transaction in WAL mode, so a process killed at any moment leaves every key
// with its old or its new value. Main thread only: the prepared statements are shared.
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The store's file name inside the persistent folder.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";

class SqliteStore final : public Store {
 public:
  // Creates the file and its folder when missing. Null, after logging why, when the file cannot be
  // opened or is not a settings database.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  enum StatementId { kSelect, kPut, kHas, kDelete, kDeleteAll, kStatementCount };
  class Use;

  SqliteStore(sqlite3* db, std::filesystem::path file);
  bool Initialise();
  bool Found(Use& use, std::string_view key) const;
  template <typename Bind>
  void Put(std::string_view key, std::string_view type, Bind bindValue);
  void Run(Use& use, std::string_view what, std::string_view key);
  void LogFailure(std::string_view what, std::string_view key) const;

  sqlite3* db_;
  std::filesystem::path file_;
  std::array<sqlite3_stmt*, kStatementCount> statements_{};
};

}  // namespace eng

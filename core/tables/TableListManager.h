#pragma once
// Base of managers that hold several tables of one row type, cached by file name (the notes
// files). A cached table is the same shared array on every later Load; a failed parse is not
// cached, so the next Load tries again.
#include <map>
#include <string>

#include "Debuger/GameLog.h"
#include "core/Singleton.h"
#include "core/tables/TableParser.h"

template <class T, class M>
class TableListManager : public Singleton<M> {
 public:
  TableRows<T> Load(const std::string& name) {
    if (TableRows<T> cached = GetTable(name)) return cached;
    TableRows<T> rows = TableParser::Parse<T>(name);
    if (!rows) {
      GameLog::Error("Table paser err: " + name + " is null.");
      return nullptr;
    }
    mTables.emplace(name, rows);
    return rows;
  }

  // Cached rows only; null when the name was never loaded.
  TableRows<T> GetTable(const std::string& name) const {
    const auto it = mTables.find(name);
    return it == mTables.end() ? nullptr : it->second;
  }

 protected:
  TableListManager() = default;

  std::map<std::string, TableRows<T>, std::less<>> mTables;
};

#pragma once
// Base of the managers of keyed tables: a plain singleton that parses its table when it is first
// touched and answers rows by key. Rows keyed 0 are not mapped; of two rows with one key the later
// wins. A manager first touched before the configuration texts have loaded stays without rows
// until Reload.
#include <concepts>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Debuger/GameLog.h"
#include "core/Singleton.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ITableItem.h"
#include "core/tables/ITableManager.h"
#include "core/tables/TableParser.h"

template <class T, class M>
class TableManager : public Singleton<M>, public ITableManager {
  static_assert(std::derived_from<T, ITableItem>, "rows of a keyed table implement ITableItem");

 public:
  // The instance, parsed on its first access when the configuration texts are in.
  static M* Instance() {
    M* manager = Singleton<M>::Instance();
    if (manager->parseOnFirstAccess_) {
      manager->parseOnFirstAccess_ = false;
      if (!manager->TableName().empty()) manager->Load();
    }
    return manager;
  }

  // Null when there are no rows or the key is not mapped. Valid until the next Reload.
  const T* GetItem(int key) const {
    const auto it = mKeyItemMap.find(key);
    return it == mKeyItemMap.end() ? nullptr : &(*mItemArray)[it->second];
  }
  bool ContainsItem(int key) const { return mKeyItemMap.contains(key); }
  // The rows in file order; null when none were parsed.
  std::shared_ptr<const std::vector<T>> GetAllItem() const { return mItemArray; }
  int GetAllCount() const { return mItemArray ? static_cast<int>(mItemArray->size()) : 0; }

  // Parses the table again and maps its keys from scratch.
  void Reload() { Load(); }

  std::any TableData() const override { return GetAllItem(); }

 protected:
  TableManager() : parseOnFirstAccess_(ConfigState::isConfigFinish) {}

  TableRows<T> mItemArray;
  std::unordered_map<int, int> mKeyItemMap;

 private:
  void Load() {
    const std::string name = this->TableName();
    mKeyItemMap.clear();
    mItemArray = TableParser::Parse<T>(name);
    if (!mItemArray) {
      GameLog::Error("Table paser err: " + name + " is null.");
      return;
    }
    for (size_t i = 0; i < mItemArray->size(); ++i) {
      const int key = (*mItemArray)[i].Key();
      if (key != 0) mKeyItemMap[key] = static_cast<int>(i);
    }
  }

  // Taken when the instance is made: the configuration state at first access decides.
  bool parseOnFirstAccess_;
};

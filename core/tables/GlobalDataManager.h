#pragma once
// The global configuration table, by id.
#include "core/tables/GlobalData.h"
#include "core/tables/TableManager.h"

class GlobalDataManager : public TableManager<GlobalData, GlobalDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/GlobalData";
  std::string TableName() const override { return std::string(kTableName); }
};

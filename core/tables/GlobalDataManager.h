#pragma once
// The global configuration table: design values by id, with the debug panel's overrides.
#include "core/GlobalConfigLookup.h"
#include "core/tables/GlobalData.h"
#include "core/tables/TableManager.h"

class GlobalDataManager : public TableManager<GlobalData, GlobalDataManager>,
                          public GlobalConfigLookup<GlobalDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/GlobalData";
  std::string TableName() const override { return std::string(kTableName); }
};

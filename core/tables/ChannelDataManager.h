#pragma once
// The test-group table, and whether it changed since the groups were last drawn.
#include <functional>
#include <string>

#include "core/tables/ChannelData.h"
#include "core/tables/TableManager.h"

// The two string records the change check keeps. The saved-records manager provides them at
// composition; until then they go straight to the settings store.
struct ChannelRecords {
  std::function<std::string(const std::string& key)> getString;
  std::function<void(const std::string& key, const std::string& value)> setString;
};

class ChannelDataManager : public TableManager<ChannelData, ChannelDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/Channel";
  std::string TableName() const override { return std::string(kTableName); }

  // Only the first call of a process checks: it stores the table's Name+Percent text under
  // "ChannelData" and answers whether it differs from "LastChannelData". Later calls answer false.
  bool CheckChangeChannel();
  // Remembers the current table as the one the groups were drawn from.
  void SaveChannelData();

  // Null members keep the settings-store default.
  static void SetRecords(ChannelRecords records);

 private:
  std::string ChannelText() const;

  bool m_isCheckChangeChannel = false;
};

/*
 * Holds one reward row keyed by its star total, and names the text its manager loads.
 * DeclareFields ties column names to members, and the reader and the content lint share that
 * registration.
 */
#pragma once
// A star-total reward.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class RewardData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "RewardData";

  int StarNum = 0;     // total stars needed
  int RewardType = 0;  // 1 coins, 2 song, 3 skin
  int RewardSum = 0;   // coins or song id

  // Rows are identified by their star total, so two rewards at the same total would share a key.
  int Key() const override { return StarNum; }

  static void DeclareFields(TableFields<RewardData>& f) {
    f.Add("StarNum", &RewardData::StarNum)
        .Add("RewardType", &RewardData::RewardType)
        .Add("RewardSum", &RewardData::RewardSum);
  }
};

class RewardDataManager : public TableManager<RewardData, RewardDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/RewardData";
  std::string TableName() const override { return std::string(kTableName); }
};

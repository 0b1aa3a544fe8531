#pragma once
// A character skin: its colour themes, shop look and price.
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class SkinData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "SkinData";

  int SkinId = 0;
  std::vector<int> BgId;  // ChangeData ids of the skin's themes; the first is the default
  std::string SkinName;   // localisation key
  std::string IconImage;  // sprite of the atlas "SkinImage"
  int SortId = 0;
  int ConsumptionType = 0;    // 0 free, 1 coins, 2 rewarded videos, 3 games played
  int ConsumptionNumber = 0;  // price or count
  std::string RoadColor;      // #RRGGBB

  int Key() const override { return SkinId; }

  static void DeclareFields(TableFields<SkinData>& f) {
    f.Add("SkinId", &SkinData::SkinId)
        .Add("BgId", &SkinData::BgId)
        .Add("SkinName", &SkinData::SkinName)
        .Add("IconImage", &SkinData::IconImage)
        .Add("SortId", &SkinData::SortId)
        .Add("ConsumptionType", &SkinData::ConsumptionType)
        .Add("ConsumptionNumber", &SkinData::ConsumptionNumber)
        .Add("RoadColor", &SkinData::RoadColor);
  }
};

class SkinDataManager : public TableManager<SkinData, SkinDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/SkinData";
  std::string TableName() const override { return std::string(kTableName); }
};

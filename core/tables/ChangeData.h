#pragma once
// A colour theme of a skin.
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class ChangeData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "ChangeData";

  int Id = 0;
  std::string DefaultBGRes;        // background picture
  int BlockId = 0;                 // BlockData id of the tiles
  std::vector<int> EffectColorId;  // EffectData ids
  int ChangeFormId = 0;            // not read
  std::string BGEffectRes;         // comma-separated pooled effects behind the lanes
  std::string PressEffect;         // pooled effect of a held tile
  int ReviveEffectType = 0;

  int Key() const override { return Id; }

  static void DeclareFields(TableFields<ChangeData>& f) {
    f.Add("Id", &ChangeData::Id)
        .Add("DefaultBGRes", &ChangeData::DefaultBGRes)
        .Add("BlockId", &ChangeData::BlockId)
        .Add("EffectColorId", &ChangeData::EffectColorId)
        .Add("ChangeFormId", &ChangeData::ChangeFormId)
        .Add("BGEffectRes", &ChangeData::BGEffectRes)
        .Add("PressEffect", &ChangeData::PressEffect)
        .Add("ReviveEffectType", &ChangeData::ReviveEffectType);
  }
};

class ChangeDataManager : public TableManager<ChangeData, ChangeDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/ChangeData";
  std::string TableName() const override { return std::string(kTableName); }
};

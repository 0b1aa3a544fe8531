/*
 * Describes one row of the block table, mostly resource names and colours kept as text, together
 * with the manager for that table. DeclareFields links column names to members and Key() gives the
 * row's Id, while the manager adds only the table name to the shared TableManager base.
 */
#pragma once
// The look of the tiles of a theme.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class BlockData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "BlockData";

  int Id = 0;
  std::string ClickRes;
  std::string PressRes;
  std::string ClickEffectRes;
  std::string PressTouchRes;
  std::string LineEffectRes;
  std::string DotEffectRes;
  std::string ClickEndColor;     // #RRGGBB
  std::string ClickEffectColor;  // #RRGGBB
  std::string AniRes;            // empty or "0" for none
  int IsRotate = 0;              // not read
  std::string linesRes;          // not read

  int Key() const override { return Id; }

  // Each string is a column name, separate from the member's C++ name, so renaming a member leaves
  // the column unchanged. A new member needs its own Add call here to be bound to a column.
  static void DeclareFields(TableFields<BlockData>& f) {
    f.Add("Id", &BlockData::Id)
        .Add("ClickRes", &BlockData::ClickRes)
        .Add("PressRes", &BlockData::PressRes)
        .Add("ClickEffectRes", &BlockData::ClickEffectRes)
        .Add("PressTouchRes", &BlockData::PressTouchRes)
        .Add("LineEffectRes", &BlockData::LineEffectRes)
        .Add("DotEffectRes", &BlockData::DotEffectRes)
        .Add("ClickEndColor", &BlockData::ClickEndColor)
        .Add("ClickEffectColor", &BlockData::ClickEffectColor)
        .Add("AniRes", &BlockData::AniRes)
        .Add("IsRotate", &BlockData::IsRotate)
        .Add("linesRes", &BlockData::linesRes);
  }
};

class BlockDataManager : public TableManager<BlockData, BlockDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/BlockData";
  std::string TableName() const override { return std::string(kTableName); }
};

/*
 * Describes one skill row, with an enum column that needs its own name list before it can be
 * registered. DeclareFields binds the columns, and cell text for the enum is matched against that
 * list.
 */
#pragma once
// A skin skill. Nothing reads this table; it is kept for the table list.
#include <array>
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

enum class SkinSkillType { Hp = 0, Diamond = 1, Score = 2 };

// TableValue reads this name and member list when the SkillType column is registered, so the
// specialisation must come before that.
template <>
struct TableEnum<SkinSkillType> {
  static constexpr std::string_view name = "SkinSkillType";
  // These numbers must equal the enumerators: the cell "Diamond" yields 1 from here, which is then
  // cast to SkinSkillType.
  static constexpr std::array<TableEnumMember, 3> members{{{"Hp", 0}, {"Diamond", 1}, {"Score", 2}}};
};

class SkillData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "SkillData";

  int Id = 0;
  SkinSkillType SkillType = SkinSkillType::Hp;
  int SkillEffect = 0;
  std::string SkillIcon;
  std::string SkillRank;

  int Key() const override { return Id; }

  static void DeclareFields(TableFields<SkillData>& f) {
    f.Add("Id", &SkillData::Id)
        .Add("SkillType", &SkillData::SkillType)
        .Add("SkillEffect", &SkillData::SkillEffect)
        .Add("SkillIcon", &SkillData::SkillIcon)
        .Add("SkillRank", &SkillData::SkillRank);
  }
};

class SkillDataManager : public TableManager<SkillData, SkillDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/SkillData";
  std::string TableName() const override { return std::string(kTableName); }
};

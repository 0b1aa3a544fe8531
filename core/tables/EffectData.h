/*
 * Pairs child paths with colours in three fixed slots. DeclareFields binds the table's columns to
 * the members, Key supplies the row id, and the manager names the table text that holds the rows.
 */
#pragma once
// Colours for up to three particle children of an effect.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class EffectData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "EffectData";

  int Id = 0;
  std::string Effect1;  // child path
  std::string Color1;   // #RRGGBB
  std::string Effect2;
  std::string Color2;
  std::string Effect3;
  std::string Color3;

  int Key() const override { return Id; }

  // The quoted names are column names of the table text, so renaming one here means renaming it
  // there too.
  static void DeclareFields(TableFields<EffectData>& f) {
    f.Add("Id", &EffectData::Id)
        .Add("Effect1", &EffectData::Effect1)
        .Add("Color1", &EffectData::Color1)
        .Add("Effect2", &EffectData::Effect2)
        .Add("Color2", &EffectData::Color2)
        .Add("Effect3", &EffectData::Effect3)
        .Add("Color3", &EffectData::Color3);
  }
};

class EffectDataManager : public TableManager<EffectData, EffectDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/EffectData";
  std::string TableName() const override { return std::string(kTableName); }
};

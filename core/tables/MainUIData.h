/*
 * Describes the pictures and colour of a section as a table row keyed by Id. DeclareFields ties
 * the columns to the members, and the manager names the table text that holds the rows.
 */
#pragma once
// The look of a home-list section.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class MainUIData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "MainUIData";

  int Id = 0;
  // ResourceNameLint still looks up this name and UILayerRes in Resources/Game_BG, so a non-empty
  // value must match a shipped picture there.
  std::string UIBGRes;       // not read
  std::string UILayerRes;    // not read
  std::string LayerColor;    // #RRGGBB
  std::string MainImageRes;  // sprite of the group "MainUIBG"
  std::string TagImageRes;   // sprite of the group "MainUIBG"

  int Key() const override { return Id; }

  static void DeclareFields(TableFields<MainUIData>& f) {
    f.Add("Id", &MainUIData::Id)
        .Add("UIBGRes", &MainUIData::UIBGRes)
        .Add("UILayerRes", &MainUIData::UILayerRes)
        .Add("LayerColor", &MainUIData::LayerColor)
        .Add("MainImageRes", &MainUIData::MainImageRes)
        .Add("TagImageRes", &MainUIData::TagImageRes);
  }
};

class MainUIDataManager : public TableManager<MainUIData, MainUIDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/MainUIData";
  std::string TableName() const override { return std::string(kTableName); }
};

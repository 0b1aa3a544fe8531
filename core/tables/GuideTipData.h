/*
 * Describes a guide picture with its tip as a table row keyed by Id, and gives the manager the
 * name of the text that holds such rows.
 */
#pragma once
// A loading-screen guide picture with its tip.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class GuideTipData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "GuideTipData";

  int Id = 0;
  // Written without an extension: ResourceNameLint looks for it as .png or .jpg in
  // Resources/Game_BG.
  std::string GuideRes;  // picture
  std::string TipKey;    // localisation key

  int Key() const override { return Id; }

  static void DeclareFields(TableFields<GuideTipData>& f) {
    f.Add("Id", &GuideTipData::Id)
        .Add("GuideRes", &GuideTipData::GuideRes)
        .Add("TipKey", &GuideTipData::TipKey);
  }
};

class GuideTipManager : public TableManager<GuideTipData, GuideTipManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/GuideTipData";
  std::string TableName() const override { return std::string(kTableName); }
};

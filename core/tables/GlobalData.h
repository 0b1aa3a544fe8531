#pragma once
// A row of the global configuration table: one design number (or text) by id.
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"

class GlobalData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "GlobalData";

  int Index = 0;          // the configuration id
  std::string GlobalKey;  // a name for people
  float Value = 0;
  std::vector<float> ValueList;  // never read; the column stays empty or absent
  std::string StringValue;

  int Key() const override { return Index; }

  static void DeclareFields(TableFields<GlobalData>& f) {
    f.Add("Index", &GlobalData::Index)
        .Add("GlobalKey", &GlobalData::GlobalKey)
        .Add("Value", &GlobalData::Value)
        .Add("ValueList", &GlobalData::ValueList)
        .Add("StringValue", &GlobalData::StringValue)
        .Ignore("Description");  // what the value does, for the people who tune it
  }
};

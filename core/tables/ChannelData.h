#pragma once
// A test group and its share of new players.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"

class ChannelData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "ChannelData";

  int Id = 0;
  std::string Name;   // test-group name
  float Percent = 0;  // share of new players, 0..1

  int Key() const override { return Id; }

  static void DeclareFields(TableFields<ChannelData>& f) {
    f.Add("Id", &ChannelData::Id).Add("Name", &ChannelData::Name).Add("Percent", &ChannelData::Percent);
  }
};

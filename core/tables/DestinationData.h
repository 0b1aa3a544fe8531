#pragma once
// A note with a type. Nothing reads this table; it is kept for the table list.
#include <string>
#include <string_view>

#include "core/tables/NoteData.h"
#include "core/tables/TableManager.h"

class DestinationData : public NoteData {
 public:
  static constexpr std::string_view kRowName = "DestinationData";

  int Type = 0;

  static void DeclareFields(TableFields<DestinationData>& f) {
    DeclareNoteFields(f);
    f.Add("Type", &DestinationData::Type);
  }
};

class DestinationDataManager : public TableManager<DestinationData, DestinationDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/DestinationData";
  std::string TableName() const override { return std::string(kTableName); }
};

/*
 * Holds one scene row and names the table text its manager loads. Cells reach the members through
 * the columns registered in DeclareFields, which match by exact, case-sensitive name.
 */
#pragma once
// A run scene.
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

class SceneData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "SceneData";

  int Id = 0;
  std::string Name;         // scene name
  int DefaultChangeId = 0;  // not read

  // The Scene lists of SongData refer to this id, so renumbering a row changes which songs use it.
  int Key() const override { return Id; }

  static void DeclareFields(TableFields<SceneData>& f) {
    f.Add("Id", &SceneData::Id)
        .Add("Name", &SceneData::Name)
        .Add("DefaultChangeId", &SceneData::DefaultChangeId);
  }
};

class SceneDataManager : public TableManager<SceneData, SceneDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/SceneData";
  std::string TableName() const override { return std::string(kTableName); }
};

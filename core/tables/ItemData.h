/*
 * Describes a tile kind as a table row keyed by Id, together with the enum for its type and the
 * manager that names the table text.
 */
#pragma once
// A kind of tile: 1101 the tap tile, 1201 the hold tile.
#include <array>
#include <string>
#include <string_view>

#include "core/tables/ITableItem.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableManager.h"

enum class ItemType { click = 1, press = 2 };

// Lists the enum's names and numbers for the table code; it must be kept in step with ItemType,
// including the array size.
template <>
struct TableEnum<ItemType> {
  static constexpr std::string_view name = "ItemType";
  static constexpr std::array<TableEnumMember, 2> members{{{"click", 1}, {"press", 2}}};
};

class ItemData : public ITableItem {
 public:
  static constexpr std::string_view kRowName = "ItemData";

  int Id = 0;
  // Starts as 0, which is neither click nor press, until a value is read.
  ItemType Type{};
  int Score = 0;            // not read
  float DefaultLength = 0;  // tile length unit, canvas units

  int Key() const override { return Id; }

  static void DeclareFields(TableFields<ItemData>& f) {
    f.Add("Id", &ItemData::Id)
        .Add("Type", &ItemData::Type)
        .Add("Score", &ItemData::Score)
        .Add("DefaultLength", &ItemData::DefaultLength);
  }
};

class ItemDataManager : public TableManager<ItemData, ItemDataManager> {
 public:
  static constexpr std::string_view kTableName = "Tables/ItemData";
  std::string TableName() const override { return std::string(kTableName); }
};

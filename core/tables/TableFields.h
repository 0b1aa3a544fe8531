#pragma once
// The field registry of table rows: each row type declares its columns once, by name, type and
// member, in a static DeclareFields:
//
//   struct SkinData : ITableItem {
//     static constexpr std::string_view kRowName = "SkinData";
//     int SkinId = 0;
//     std::vector<int> BgId;
//     static void DeclareFields(TableFields<SkinData>& f) {
//       f.Add("SkinId", &SkinData::SkinId).Add("BgId", &SkinData::BgId);
//     }
//   };
//
// An enum field needs a TableEnum<E> specialisation that names the type and its members.
// The reader fills rows through it and the content lint checks files against it.
#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/tables/TableCell.h"

// Specialise for every enum used in a row: static constexpr name and members.
template <class E>
struct TableEnum;

template <class V>
struct TableValue;

template <>
struct TableValue<int> {
  static constexpr TableCellKind kind = TableCellKind::Int32;
  static constexpr std::string_view typeName = "Int32";
  static bool Convert(std::string_view cell, int& out) { return TableCell::ToInt32(cell, out); }
};
template <>
struct TableValue<unsigned char> {
  static constexpr TableCellKind kind = TableCellKind::Byte;
  static constexpr std::string_view typeName = "Byte";
  static bool Convert(std::string_view cell, unsigned char& out) { return TableCell::ToByte(cell, out); }
};
template <>
struct TableValue<float> {
  static constexpr TableCellKind kind = TableCellKind::Single;
  static constexpr std::string_view typeName = "Single";
  static bool Convert(std::string_view cell, float& out) { return TableCell::ToSingle(cell, out); }
};
template <>
struct TableValue<double> {
  static constexpr TableCellKind kind = TableCellKind::Double;
  static constexpr std::string_view typeName = "Double";
  static bool Convert(std::string_view cell, double& out) { return TableCell::ToDouble(cell, out); }
};
template <>
struct TableValue<std::string> {
  static constexpr TableCellKind kind = TableCellKind::String;
  static constexpr std::string_view typeName = "String";
  static bool Convert(std::string_view cell, std::string& out) {
    out = TableCell::ToString(cell);
    return true;
  }
};
template <>
struct TableValue<std::vector<int>> {
  static constexpr TableCellKind kind = TableCellKind::IntArray;
  static constexpr std::string_view typeName = "Int32[]";
  static bool Convert(std::string_view cell, std::vector<int>& out) {
    return TableCell::ToIntArray(cell, out);
  }
};
// Declared so that rows can hold them, but no cell text fills them: rows set them in code, and
// a table that writes into them fails.
template <>
struct TableValue<bool> {
  static constexpr TableCellKind kind = TableCellKind::Unsupported;
  static constexpr std::string_view typeName = "Boolean";
  static bool Convert(std::string_view, bool&) { return false; }
};
template <>
struct TableValue<std::vector<float>> {
  static constexpr TableCellKind kind = TableCellKind::Unsupported;
  static constexpr std::string_view typeName = "Single[]";
  static bool Convert(std::string_view, std::vector<float>&) { return false; }
};
template <class E>
requires std::is_enum_v<E>
struct TableValue<E> {
  static constexpr TableCellKind kind = TableCellKind::Enum;
  static constexpr std::string_view typeName = TableEnum<E>::name;
  static bool Convert(std::string_view cell, E& out) {
    int value = 0;
    if (!TableCell::ToEnum(cell, TableEnum<E>::members, value)) return false;
    out = static_cast<E>(value);
    return true;
  }
};

// One declared column of a row type.
class TableField {
 public:
  virtual ~TableField() = default;

  const std::string& name() const { return name_; }
  TableCellKind kind() const { return kind_; }
  // The type's short name, as error lines show it: "Int32", "Int32[]", "Boolean", "SongDataUnlockType".
  std::string_view typeName() const { return typeName_; }

  // Converts the cell into the row's member; false, with the member untouched or partly
  // written, when the text does not fit the type. `row` is a T* of the declaring row type.
  virtual bool Assign(void* row, std::string_view cell) const = 0;
  // Whether the cell would convert.
  virtual bool Accepts(std::string_view cell) const = 0;

 protected:
  TableField(std::string name, TableCellKind kind, std::string_view typeName)
      : name_(std::move(name)), kind_(kind), typeName_(typeName) {}

 private:
  std::string name_;
  TableCellKind kind_;
  std::string_view typeName_;
};

// Every declared column of one row type.
class TableFieldSet {
 public:
  explicit TableFieldSet(std::string_view rowName) : rowName_(rowName) {}

  std::string_view rowName() const { return rowName_; }
  const std::vector<std::unique_ptr<TableField>>& fields() const { return fields_; }
  // Exact, case-sensitive; null when no field has the name.
  const TableField* Find(std::string_view name) const;
  // Columns that files carry on purpose and the reader skips (the notes writer's extra columns).
  bool IsIgnoredColumn(std::string_view name) const;

  // The set of T, declared once by T::DeclareFields.
  template <class T>
  static const TableFieldSet& Of();

  void AddField(std::unique_ptr<TableField> field) { fields_.push_back(std::move(field)); }
  void AddIgnoredColumn(std::string name) { ignored_.push_back(std::move(name)); }

 private:
  std::string_view rowName_;
  std::vector<std::unique_ptr<TableField>> fields_;
  std::vector<std::string> ignored_;
};

template <class T, class V>
class TableMemberField final : public TableField {
 public:
  TableMemberField(std::string name, V T::*member)
      : TableField(std::move(name), TableValue<V>::kind, TableValue<V>::typeName), member_(member) {}

  bool Assign(void* row, std::string_view cell) const override {
    return TableValue<V>::Convert(cell, static_cast<T*>(row)->*member_);
  }
  bool Accepts(std::string_view cell) const override {
    V scratch{};
    return TableValue<V>::Convert(cell, scratch);
  }

 private:
  V T::*member_;
};

// Handed to T::DeclareFields.
template <class T>
class TableFields {
 public:
  explicit TableFields(TableFieldSet& set) : set_(set) {}

  // The member may be declared in a base of T (rows that extend another row).
  template <class V, class Base>
  requires std::derived_from<T, Base> TableFields& Add(std::string name, V Base::*member) {
    V T::*own = member;
    set_.AddField(std::make_unique<TableMemberField<T, V>>(std::move(name), own));
    return *this;
  }
  TableFields& Ignore(std::string column) {
    set_.AddIgnoredColumn(std::move(column));
    return *this;
  }

 private:
  TableFieldSet& set_;
};

template <class T>
const TableFieldSet& TableFieldSet::Of() {
  static const TableFieldSet set = [] {
    TableFieldSet built(T::kRowName);
    TableFields<T> fields(built);
    T::DeclareFields(fields);
    return built;
  }();
  return set;
}

/*
 * Looks up columns by linear scan; if a name was declared twice, Find returns the first.
 */
#include "core/tables/TableFields.h"

#include <algorithm>

const TableField* TableFieldSet::Find(std::string_view name) const {
  for (const auto& field : fields_)
    if (field->name() == name) return field.get();
  return nullptr;
}

bool TableFieldSet::IsIgnoredColumn(std::string_view name) const {
  return std::find(ignored_.begin(), ignored_.end(), name) != ignored_.end();
}

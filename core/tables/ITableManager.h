#pragma once
// What every keyed-table manager offers without its row type.
#include <any>
#include <string>

class ITableManager {
 public:
  virtual ~ITableManager() = default;
  // The name of the table text ("Tables/SkinData").
  virtual std::string TableName() const = 0;
  // The rows, as std::shared_ptr<const std::vector<Row>> (null when none were parsed).
  virtual std::any TableData() const = 0;
};

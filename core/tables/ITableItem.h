#pragma once
// A table row with an integer key.
class ITableItem {
 public:
  virtual ~ITableItem() = default;
  virtual int Key() const = 0;
};

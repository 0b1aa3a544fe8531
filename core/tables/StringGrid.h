#pragma once
// A rectangular grid of texts addressed [column, row], as the grid readers build it. Cells that no
// line filled are empty.
#include <string>
#include <vector>

class StringGrid {
 public:
  StringGrid() = default;
  StringGrid(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const std::string& At(int column, int row) const { return cells_[Index(column, row)]; }
  std::string& At(int column, int row) { return cells_[Index(column, row)]; }

 private:
  size_t Index(int column, int row) const { return static_cast<size_t>(row) * columns_ + column; }

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::string> cells_;
};

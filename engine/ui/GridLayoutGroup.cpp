/*
 * Arranges children in equal cells. The two Calculate methods turn the child count and the
 * constraint into size requests; SetCellsAlongAxis then sets widths in the horizontal pass and
 * places both axes in the vertical one. A flexible grid derives its rows from its own width, so
 * that width must be settled before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {
namespace {

// Rounds up, so 7 children in lines of 3 need 3 lines; a divisor of 0 or less gives n.
int CeilDiv(int n, int d) {
  return d <= 0 ? n : (n + d - 1) / d;
}
float Along(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

int GridLayoutGroup::FittingCells(int axis) const {
  const float step = Along(cellSize_, axis) + Along(spacing_, axis);
  if (step <= 0) return INT_MAX;
  // The small slack keeps an exact fit from losing a cell to rounding.
  constexpr float kSlack = 0.001f;
  // n cells have only n - 1 gaps, so one spacing is added back: size 340, padding 20, cell 100 and
  // spacing 10 give 330 / 110 = 3 cells.
  const float room = OwnSize(axis) - padding(axis) + Along(spacing_, axis) + kSlack;
  const float cells = std::floor(room / step);
  return cells >= static_cast<float>(INT_MAX) ? INT_MAX : std::max(1, static_cast<int>(cells));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  int minColumns = 1;
  // Without a constraint the preferred shape is near square: 10 children ask for 4 columns, while
  // the minimum stays at 1.
  int preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  if (constraint_ == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount();
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount());
  }
  // Each step includes a gap, so the one after the last column is taken off below.
  const float step = cellSize_.x + spacing_.x;
  SetLayoutInput(padding(0) + step * static_cast<float>(minColumns) - spacing_.x,
                 padding(0) + step * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren().size());
  int minRows;
  if (constraint_ == GridConstraint::FixedColumnCount)
    minRows = CeilDiv(n, constraintCount());
  else if (constraint_ == GridConstraint::FixedRowCount)
    minRows = constraintCount();
  else
    minRows = CeilDiv(n, FittingCells(0));
  const float space = padding(1) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInput(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int n = static_cast<int>(rectChildren().size());
  if (axis == 0) {
    // Widths first, so that children sized by the grid report the right width to their own
    // layout before the vertical pass.
    for (RectTransform* child : rectChildren()) {
      Vector2 size = child->sizeDelta();
      size.x = cellSize_.x;
      child->SetSizeDelta(size);
      child->SetAnchorMin(Vector2(0, 1));
      child->SetAnchorMax(Vector2(0, 1));
    }
    return;
  }
  // With no children the clamps below would get an upper bound under their lower one, which
  // std::clamp does not allow.
  if (n == 0) return;

  int columns = 1;
  int rows = 1;
  if (constraint_ == GridConstraint::FixedColumnCount) {
    columns = constraintCount();
    rows = CeilDiv(n, columns);
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    rows = constraintCount();
    columns = CeilDiv(n, rows);
  } else {
    columns = FittingCells(0);
    rows = FittingCells(1);
  }
  const bool byRow = startAxis_ == GridAxis::Horizontal;
  const int perLine = std::max(1, byRow ? columns : rows);
  const int lines = CeilDiv(n, perLine);
  // Counts only the cells in use, so alignment ignores empty lines: 5 children by row, with room
  // for 3 columns and 4 rows, fill 2 lines and use 3 by 2.
  const int usedColumns = byRow ? std::clamp(columns, 1, n) : std::clamp(columns, 1, lines);
  const int usedRows = byRow ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, n);

  const Vector2 required(
      static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x,
      static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y);
  const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  const bool fromRight = startCorner_ == GridCorner::UpperRight || startCorner_ == GridCorner::LowerRight;
  const bool fromBottom = startCorner_ == GridCorner::LowerLeft || startCorner_ == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // Cells are counted from the upper left, then mirrored for other corners: with 3 per line,
    // child 3 is at x 0, y 1, and starting from the right moves it to x 2.
    int x = byRow ? i % perLine : i / perLine;
    int y = byRow ? i / perLine : i % perLine;
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    RectTransform& child = *rectChildren()[i];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

}  // namespace eng

#pragma once
// Children in cells of one size, filled from a start corner along a start axis. Without a
// constraint the grid takes as many columns (or rows) as fit the box; a constraint fixes the
// number of columns or rows.
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ENG_ENUM_MEMBERS(GridCorner, {"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
                 {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight})
enum class GridAxis { Horizontal, Vertical };
ENG_ENUM_MEMBERS(GridAxis, {"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical})
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENG_ENUM_MEMBERS(GridConstraint, {"Flexible", GridConstraint::Flexible},
                 {"FixedColumnCount", GridConstraint::FixedColumnCount},
                 {"FixedRowCount", GridConstraint::FixedRowCount})

class GridLayoutGroup : public LayoutGroup {
  ENG_COMPONENT(GridLayoutGroup)
 public:
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { cellSize_ = size; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
  GridCorner startCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner corner) { startCorner_ = corner; }
  GridAxis startAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis axis) { startAxis_ = axis; }
  GridConstraint constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint) { constraint_ = constraint; }
  // At least 1.
  int constraintCount() const { return constraintCount_ < 1 ? 1 : constraintCount_; }
  void SetConstraintCount(int count) { constraintCount_ = count; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  static void DeclareFields(Fields<GridLayoutGroup>& f) {
    f.Include<LayoutGroup>();
    f.Add("cellSize", &GridLayoutGroup::cellSize_);
    f.Add("spacing", &GridLayoutGroup::spacing_);
    f.Add("startCorner", &GridLayoutGroup::startCorner_);
    f.Add("startAxis", &GridLayoutGroup::startAxis_);
    f.Add("constraint", &GridLayoutGroup::constraint_);
    f.Add("constraintCount", &GridLayoutGroup::constraintCount_);
  }

 private:
  void SetCellsAlongAxis(int axis);
  // Cells that fit along an axis of the box (at least 1).
  int FittingCells(int axis) const;

  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace eng

#pragma once
// Copies of a row template stacked downwards from the template's own place, one row height apart;
// the template itself is hidden once the rows are made. For lists whose length is known when
// they are built (languages, debug actions).
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Vector.h"

class StackedRows {
 public:
  explicit StackedRows(eng::GameObject* original);
  // A shown copy under parent in the next place; null when the template is missing.
  eng::GameObject* Add(eng::GameObject* parent);
  // Sets the parent's height to hold the rows made so far, then hides the template.
  void Finish(eng::GameObject* parent) const;
  int count() const { return count_; }

 private:
  eng::GameObject* original_;
  float rowHeight_ = 0;
  eng::Vector2 first_{0, 0};
  int count_ = 0;
};

/*
 * Stacks copies of a template row and sizes their parent. The constructor measures the template,
 * Add places each copy by the running count, and Finish uses the final count, so it comes last.
 */
#include "screens/StackedRows.h"

#include "engine/kernel/Template.h"
#include "engine/ui/RectTransform.h"

StackedRows::StackedRows(eng::GameObject* original) : original_(original) {
  const eng::RectTransform* rect = original ? original->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) return;
  rowHeight_ = rect->sizeDelta().y;
  first_ = rect->anchoredPosition();
}

eng::GameObject* StackedRows::Add(eng::GameObject* parent) {
  if (!original_) return nullptr;
  eng::GameObject* copy = eng::Instantiate(original_, parent);
  if (!copy) return nullptr;
  if (eng::RectTransform* rect = copy->GetComponent<eng::RectTransform>()) {
    rect->SetLocalZ(0);
    // With rows 100 high and the first at -20, the third copy sits at -220.
    rect->SetAnchoredPosition({first_.x, first_.y - rowHeight_ * static_cast<float>(count_)});
  }
  copy->SetActive(true);
  ++count_;
  return copy;
}

void StackedRows::Finish(eng::GameObject* parent) const {
  // Subtracting first_.y adds the top gap: 3 such rows need 300 + 20 = 320.
  if (eng::RectTransform* content = parent ? parent->GetComponent<eng::RectTransform>() : nullptr)
    content->SetSizeDelta({content->sizeDelta().x, rowHeight_ * static_cast<float>(count_) - first_.y});
  if (original_) original_->SetActive(false);
}

#pragma once
// A one-off height fix at start: the child takes the room its box leaves beside the filter, and the
// box grows by the child's offset.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/RectTransform.h"

class ContentSizeFilterEx : public eng::Component {
  ENG_COMPONENT(ContentSizeFilterEx)
 public:
  // Not used.
  eng::Ref<eng::RectTransform> parent;
  eng::Ref<eng::RectTransform> child;
  eng::Ref<eng::RectTransform> filter;

  static void DeclareFields(eng::Fields<ContentSizeFilterEx>& f) {
    f.Add("parent", &ContentSizeFilterEx::parent);
    f.Add("child", &ContentSizeFilterEx::child);
    f.Add("filter", &ContentSizeFilterEx::filter);
  }

 protected:
  void Start() override;
};

/*
 * Moves an overlong label by one step per frame and turns it round at limits worked out from two
 * widths. Start must run first, since it stores the resting position that Judge puts back. After
 * that a rebuild of the label's geometry runs Judge again, and Update works from the needMove and
 * maxDelta that Judge left.
 */
#include "ui/widgets/ComMarquee.h"

#include "engine/ui/RectTransform.h"

namespace {

const eng::Vector2 kLeft{-1, 0};
const eng::Vector2 kRight{1, 0};

}  // namespace

void ComMarquee::Start() {
  dir = kLeft;
  eng::Text* label = graphic.Get();
  if (!label) return;
  oriPos = label->rectTransform()->anchoredPosition();
  eng::Ref<ComMarquee> self(this);
  geometryListener_ = label->onGeometryRebuilt.AddListener([self] {
    if (self) self->Judge();
  });
  Judge();
}

void ComMarquee::OnDestroy() {
  if (graphic) graphic->onGeometryRebuilt.RemoveListener(geometryListener_);
}

void ComMarquee::Judge() {
  eng::Text* label = graphic.Get();
  const eng::RectTransform* own = eng::RectOf(gameObject());
  if (!label || !own) return;
  const float labelWidth = label->rectTransform()->rect().width;
  const float frameWidth = own->rect().width;
  needMove = labelWidth >= frameWidth;
  if (!needMove) label->rectTransform()->SetAnchoredPosition(oriPos);
  // Negative when the label fits, but Update returns on needMove before it reads this.
  maxDelta = labelWidth - frameWidth;
}

void ComMarquee::Update() {
  eng::Text* label = graphic.Get();
  if (!needMove || !label) return;
  eng::RectTransform* box = label->rectTransform();
  const eng::Vector2 position = box->anchoredPosition() + dir * speed;
  box->SetAnchoredPosition(position);
  const float pivot = box->pivot().x;
  // With maxDelta 100, pivot 0.5 and padding 10, the label turns back at x 60 and at x -60.
  if (position.x >= padding + maxDelta * pivot) {
    dir = kLeft;
  } else if (position.x <= -(padding + maxDelta * (1 - pivot))) {
    dir = kRight;
  }
}

#include "ui/widgets/RotateUI.h"

#include "engine/kernel/Time.h"

void RotateUI::LateUpdate() {
  // Angles grow counter-clockwise with y up: clockwise is downwards.
  if (eng::RectTransform* box = rect.Get())
    box->SetLocalEulerZ(box->localEulerZ() - speed * eng::Time::deltaTime());
}

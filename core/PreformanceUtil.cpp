/*
 * Switches the listed objects off by tier and never turns them back on.
 */
#include "core/PreformanceUtil.h"

#include "engine/kernel/GameObject.h"

void PreformanceUtil::Apply() {
  const PerformanceLevel tier = deviceTier ? deviceTier() : PerformanceLevel::High;
  // Target Low (0) on a High (1) device stops here.
  if (static_cast<int>(targetLevel) < static_cast<int>(tier)) return;
  for (const eng::Ref<eng::GameObject>& object : list)
    if (object) object->SetActive(false);
}

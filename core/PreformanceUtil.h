#pragma once
// Placed in scenes beside costly objects: hides them on devices whose tier is at or below
// targetLevel, when it is created and each time it is enabled.
#include <functional>
#include <vector>

#include "core/PerformanceLevel.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"

class PreformanceUtil : public eng::Component {
  ENG_COMPONENT(PreformanceUtil)

 public:
  std::vector<eng::Ref<eng::GameObject>> list;
  PerformanceLevel targetLevel = PerformanceLevel::Low;

  static void DeclareFields(eng::Fields<PreformanceUtil>& f) {
    f.Add("list", &PreformanceUtil::list).Add("targetLevel", &PreformanceUtil::targetLevel);
  }

  // The tier of this device (the run state's pLevel); the high tier until that is connected.
  static inline std::function<PerformanceLevel()> deviceTier;

 protected:
  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

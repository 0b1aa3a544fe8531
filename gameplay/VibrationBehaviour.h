#pragma once
// Delayed short vibrations: each entry of countList is a number of frames; at the end of every frame
// each goes down by one, and one that reaches 0 is removed and vibrates. Nothing in the game adds
// entries yet. Kept across scene loads from its first frame.
#include <vector>
#include "engine/kernel/Component.h"
#include "engine/kernel/Ref.h"

class VibrationBehaviour : public eng::Component {
  ENG_COMPONENT(VibrationBehaviour)

 public:
  static constexpr long kDelayedVibrationMs = 15;
  static VibrationBehaviour* Instance() { return instance_.Get(); }
  std::vector<int> countList;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  static inline eng::Ref<VibrationBehaviour> instance_;
};

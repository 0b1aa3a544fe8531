#pragma once
// Camera-shake tuning kept across scene loads.
#include "engine/kernel/Component.h"

class EditorData : public eng::Component {
  ENG_COMPONENT(EditorData)

 public:
  static inline EditorData* Instance = nullptr;
  float shakeDur = 0.1f;  // seconds
  float shakeStr = 0.3f;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

#pragma once
// A button that offers a rewarded video: a click asks for the video of requestType, and a rewarded
// close hands requestType to onFinishCallback.
#include "engine/kernel/Component.h"
#include "engine/kernel/Signal.h"
#include "services/AdType.h"
#include "services/IAdRewarded.h"

class AdProduct : public eng::Component, public IAdRewarded {
  ENG_COMPONENT(AdProduct)
 public:
  AdType requestType = AdType::UnlockSong;
  eng::Signal<AdType> onFinishCallback;

  void OnAdRewarded(bool rewarded) override;

 protected:
  void Start() override;
};

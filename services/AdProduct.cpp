/*
 * Wires the object's button to a rewarded video request and announces a rewarded result.
 */
#include "services/AdProduct.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Button.h"
#include "services/AdsManager.h"

void AdProduct::Start() {
  auto* button = GetComponent<eng::Button>();
  if (!button) return GameLog::Error("[AdProduct] no button on " + gameObject()->name());
  // The listener holds a Ref instead of a bare this, so it can test whether the component still
  // exists.
  button->onClick.AddListener([self = eng::Ref<AdProduct>(this)] {
    AdsManager* ads = AdsManager::Instance();
    if (self && ads) ads->ShowRewardAds(self->requestType, self.Get(), true);
  });
}

void AdProduct::OnAdRewarded(bool rewarded) {
  if (rewarded) onFinishCallback.Invoke(requestType);
}

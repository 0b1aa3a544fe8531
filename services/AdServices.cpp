/*
 * Builds the ad objects and keeps them across scene loads: OpenAdManager and ATTManager on objects
 * of their own, AdMax and AdsManager together on one. A call that finds an AdsManager returns its
 * object and creates nothing.
 */
#include "services/AdServices.h"

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "services/ATTManager.h"
#include "services/AdMax.h"
#include "services/AdsManager.h"
#include "services/OpenAdManager.h"

namespace {

template <class T>
T* KeptComponent(const char* name) {
  eng::GameObject* object = eng::GameObject::Create(name);
  eng::DontDestroyOnLoad(object);
  return object->AddComponent<T>();
}

}  // namespace

eng::GameObject* StartAdServices() {
  if (AdsManager* existing = AdsManager::Instance()) return existing->gameObject();
  // These two may exist already, so each is created only when none is found.
  if (!OpenAdManager::Instance()) KeptComponent<OpenAdManager>("OpenAdManager");
  if (!eng::Engine::FindObjectOfType<ATTManager>()) KeptComponent<ATTManager>("ATTManager");
  AdMax* network = KeptComponent<AdMax>("AdsManager");
  auto* ads = network->gameObject()->AddComponent<AdsManager>();
  ads->mainAdn = network;
  return ads->gameObject();
}

#include "core/boot/BootScene.h"

#include <string>

#include "core/Const.h"
#include "core/boot/GameMain.h"
#include "gameplay/GameScenes.h"
#include "services/AdMax.h"
#include "services/AdsManager.h"
#include "services/FirebaseSDK.h"
#include "services/OpenAdManager.h"
#include "services/RemoteData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "reskit/ResmgrNative.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/widgets/RegisterScrollWidgets.h"
#include "ui/window/RegisterUiFrameworkComponents.h"

namespace BootScene {

void Register() {
  // The UI framework's call includes the engine's and the resource kit's types.
  RegisterUiFrameworkComponents();
  RegisterLocalisationComponents();
  RegisterScrollWidgets();
  eng::SceneManager::Register(kName, [] {
    // The boot object first: its Awake installs the SDKs the services below wake up on.
    eng::GameObject::Create("GameMain")->AddComponent<GameMain>();
    eng::GameObject* services = eng::GameObject::Create(kServicesName);
    eng::DontDestroyOnLoad(services);
    services->AddComponent<AdMax>();
    services->AddComponent<AdsManager>();
    services->AddComponent<OpenAdManager>();
    services->AddComponent<RemoteData>();
    services->AddComponent<FirebaseSDK>();
  });
  // Home holds nothing of its own: the windows live on the kept UI root.
  eng::SceneManager::Register(std::string(Const::HomeScene), [] {});
  RegisterGameScenes();
}

void Boot() {
  Register();
  eng::SceneManager::LoadScene(kName);
}

void ShutDown() {
  Vantrel::ResmgrNative::ShutDown();
}

}  // namespace BootScene

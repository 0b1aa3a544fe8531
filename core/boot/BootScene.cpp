#include "core/boot/BootScene.h"

#include <string>

#include "core/Const.h"
#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/TouchMgr.h"
#include "core/boot/GameMain.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/ConfigState.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/GuideTipData.h"
#include "core/tables/ITableTextSource.h"
#include "core/tables/SongDataManager.h"
#include "engine/store/Prefs.h"
#include "gameplay/GameDataMgr.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIItem.h"
#include "ui/window/WindowManager.h"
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
  WindowManager::AllWindows().clear();
  UIItem::DestroyAllPrefabInstance();
  RecordDataMgr::ShutDown();
  GameClock::ShutDown();
  TouchMgr::ShutDown();
  GameDataMgr::ShutDown();
  SongDataManager::ShutDown();
  GlobalDataManager::ShutDown();
  GuideTipManager::ShutDown();
  ChannelDataManager::ShutDown();
  LanguageManager::ResetForTest();
  ITableTextSource::Use(nullptr);
  ConfigState::isConfigFinish = false;
  Vantrel::ResmgrNative::ShutDown();
  eng::Prefs::Use(nullptr);  // closes the store file
}

}  // namespace BootScene

#include "core/boot/BootScene.h"

#include <memory>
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
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "gameplay/GameDataMgr.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIItem.h"
#include "ui/window/WindowManager.h"
#include "gameplay/GameScenes.h"
#include "gameplay/RegisterFieldComponents.h"
#include "services/FirebaseSDK.h"
#include "services/GameLocalNotification.h"
#include "services/RemoteData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "reskit/ResmgrNative.h"
#include "gameplay/RunScreens.h"
#include "screens/debug/RegisterDebugComponents.h"
#include "screens/settings/RegisterSettingsComponents.h"
#include "screens/RegisterHomeComponents.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/widgets/RegisterScrollWidgets.h"
#include "ui/window/RegisterUiFrameworkComponents.h"

namespace BootScene {

void Register() {
  // The UI framework's call includes the engine's and the resource kit's types.
  RegisterUiFrameworkComponents();
  RegisterLocalisationComponents();
  RegisterScrollWidgets();
  RegisterRunScreenComponents();
  RegisterFieldComponents();
  RegisterSettingsComponents();
  RegisterDebugComponents();
  RegisterHomeComponents();
  eng::SceneManager::Register(kName, [] {
    // The reminders beside the boot object, which takes them up as it wakes; the boot object
    // before the services, as its Awake installs the SDKs they wake up on.
    eng::GameObject* boot = eng::GameObject::Create("GameMain");
    boot->AddComponent<GameLocalNotification>();
    boot->AddComponent<GameMain>();
    eng::GameObject* services = eng::GameObject::Create(kServicesName);
    eng::DontDestroyOnLoad(services);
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
  eng::Prefs::Use(std::make_unique<eng::MemoryStore>());  // closes the store file
}

}  // namespace BootScene

#include "core/boot/BootScene.h"

#include "core/boot/GameMain.h"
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
  eng::SceneManager::Register(kName, [] { eng::GameObject::Create("GameMain")->AddComponent<GameMain>(); });
}

void Boot() {
  Register();
  eng::SceneManager::LoadScene(kName);
}

void ShutDown() {
  Vantrel::ResmgrNative::ShutDown();
}

}  // namespace BootScene

/*
 * Registers one shared builder under three scene names. The builder creates the camera and the
 * pool object before it calls the decorate hook, so the hook can find both.
 */
#include "gameplay/GameScenes.h"

#include <string_view>
#include "core/Const.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/render/Camera.h"
#include "reskit/ObjectPooler.h"

namespace {
void BuildRunScene() {
  eng::GameObject* camera = eng::GameObject::Create("Main Camera");
  camera->AddComponent<eng::Camera>()->SetIsMain(true);
  eng::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
  // An empty std::function throws when called, so an unset hook is skipped.
  if (GameScenes::decorateRunScene) GameScenes::decorateRunScene();
}
}  // namespace

void RegisterGameScenes() {
  for (const std::string_view name : {Const::Game01Scene, Const::Game02Scene, Const::Game03Scene})
    eng::SceneManager::Register(std::string(name), BuildRunScene);
}

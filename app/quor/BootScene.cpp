#include "app/quor/BootScene.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"

namespace quor {

void RegisterBootScene() {
  eng::SceneManager::Register(kBootSceneName, [] {
    // Placeholder: the game's boot object, whose components start the services and open the
    // first screen, replaces this bare object when the boot code lands.
    eng::GameObject::Create("GameMain");
  });
}

}  // namespace quor

#pragma once
// Kernel-internal: the lifecycle steps that GameObject, Component and Engine share.
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"

namespace eng {

class EngineAccess {
 public:
  static void Awake(Component* c);
  static void Enable(Component* c);
  static void Disable(Component* c);
  static void StartIfNeeded(Component* c);
  // Runs OnDisable/OnDestroy, makes every handle null and detaches the object from the tree.
  static void DestroyNow(Object* object);
  static void MarkDestroying(Object* object) { object->MarkDestroying(); }
  static void Focus(Component* c, bool focused) { c->OnApplicationFocus(focused); }
  static void Pause(Component* c, bool paused) { c->OnApplicationPause(paused); }

 private:
  static void DestroyComponentNow(Component* c);
  static void DestroyObjectNow(GameObject* g);
  static void RunOnDestroy(GameObject* g);
};

}  // namespace eng

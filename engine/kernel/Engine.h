#pragma once
// The frame loop and the registry of everything alive. One per process.
//
// One frame, in this order:
//   input phase hooks (pointer dispatch) -> fixed steps (FixedUpdate, 0.02 s of game time each,
//   capped catch-up, none while the time scale is 0) -> Start/Update of every enabled component in
//   activation order -> routines -> tween phase hooks -> LateUpdate -> deferred destruction and
//   scene loads -> draw phase hooks.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Routine.h"

namespace eng {

enum class FramePhase { Input, Tweens, Draw };

class Engine {
 public:
  // Runs one frame that lasted unscaledDelta seconds of real time.
  static void Frame(float unscaledDelta);
  // Destroys every object and clears time and queued work: a fresh engine for the next test.
  // Phase hooks stay: the modules that installed them live for the process.
  static void Reset();

  // Hooks of the other engine modules (input dispatch, tweens, drawing). Answers an id to remove it.
  static int AddPhaseHook(FramePhase phase, std::function<void()> hook);
  static void RemovePhaseHook(int id);

  // Broadcast to every enabled component, as the platform reports them.
  static void SendApplicationFocus(bool focused);
  static void SendApplicationPause(bool paused);

  // Root objects: the loaded scene's, then those kept across scene loads.
  static std::vector<GameObject*> Roots();
  // First active object with that name, or that path from a root ("UIRoot/Main").
  static GameObject* Find(std::string_view nameOrPath);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

  // Number of components whose Update runs (for tests and benchmarks).
  static size_t EnabledComponentCount();
  static bool InFrame();

  // Used by the kernel itself.
  static void AdoptRoutine(const std::shared_ptr<detail::RoutineState>& routine);
  static void AddRoot(std::unique_ptr<GameObject> object);
  static std::unique_ptr<GameObject> TakeRoot(GameObject* object);
  static void Enlist(Component* component);
  static void Unlist(Component* component);
  static void QueueDestroy(Object* object);
  static void Bury(std::unique_ptr<Object> object);
  static void KeepAcrossScenes(GameObject* root);
  // Destroys every root not kept across scene loads (scene switch).
  static void DestroySceneObjects();
  // Called by the scene manager at the end of each frame.
  static void SetSceneStep(std::function<void()> step);

 private:
  static void RunFixedSteps();
  static void RunUpdates();
  static void RunRoutines();
  static void RunLateUpdates();
  static void RunDeferredDestruction();
  static void RunPhase(FramePhase phase);
  static void CompactEnabledList();
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) {
  for (GameObject* root : Roots())
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

}  // namespace eng

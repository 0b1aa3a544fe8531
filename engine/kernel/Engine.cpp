/*
 * Runs the engine's frame loop and holds its registry: root objects, enabled components, routines,
 * phase hooks and pending destruction, all in one process-wide state. Enabling a component appends
 * it to a list that the fixed, update and late passes walk by index; disabling only nulls its
 * slot, so those passes tolerate changes made by the hooks they call. Destruction has stages: an
 * object is queued or destroyed at once, its hooks run and its handles go null, then its memory
 * waits in the graveyard. The deferred destruction step drains the queue, frees the graveyard and
 * only then closes the gaps in the enabled list.
 */
#include "engine/kernel/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/Application.h"
#include "engine/kernel/EngineAccess.h"
#include "engine/kernel/Time.h"

namespace eng {
namespace {

struct PhaseHook {
  int id;
  FramePhase phase;
  std::function<void()> hook;
};

struct EngineState {
  // Declared first so that it outlives the objects at process exit (components unlist themselves).
  std::vector<Component*> enabled;  // activation order; null where one was disabled
  // These two lists own the root objects. A scene switch destroys the first list and leaves the
  // second alone.
  std::vector<std::unique_ptr<GameObject>> sceneRoots;
  std::vector<std::unique_ptr<GameObject>> keptRoots;
  bool enabledHasGaps = false;
  std::vector<std::shared_ptr<detail::RoutineState>> routines;
  // Handles rather than pointers, so an entry whose object was destroyed in the meantime, or was
  // queued twice, reads null and is skipped.
  std::vector<Ref<Object>> destroyQueue;
  std::vector<std::unique_ptr<Object>> graveyard;
  std::vector<PhaseHook> hooks;
  int nextHookId = 1;
  // Game seconds received but not yet spent on fixed steps.
  double fixedAccumulator = 0;
  bool inFrame = false;
  std::function<void()> sceneStep;
};

EngineState& State() {
  static EngineState state;
  return state;
}

// Hands ownership of the object to the caller and keeps the order of the rest. Null means that the
// list does not hold it.
std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list, GameObject* object) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

}  // namespace

// ---- lifecycle steps ----

void EngineAccess::Awake(Component* c) {
  // The flag is set before the hook runs, so a nested call from inside Awake returns here instead
  // of running it twice.
  if (c->awoken_) return;
  c->awoken_ = true;
  c->Awake();
}

void EngineAccess::Enable(Component* c) {
  c->enableCalled_ = true;
  // Listed before OnEnable, so a component that disables itself inside the hook already has a slot
  // for Disable to clear.
  Engine::Enlist(c);
  c->OnEnable();
}

void EngineAccess::Disable(Component* c) {
  c->enableCalled_ = false;
  Engine::Unlist(c);
  c->StopAllRoutines();
  c->OnDisable();
}

void EngineAccess::StartIfNeeded(Component* c) {
  if (c->started_) return;
  c->started_ = true;
  c->Start();
}

void EngineAccess::DestroyNow(Object* object) {
  if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(c);
  else if (auto* g = dynamic_cast<GameObject*>(object))
    DestroyObjectNow(g);
}

void EngineAccess::DestroyComponentNow(Component* c) {
  // Untrack empties the tracker, so a second destruction of the same component ends here.
  if (!c->GetTracker()->object) return;
  c->MarkDestroying();
  if (c->enableCalled_) Disable(c);
  if (c->awoken_) c->OnDestroy();
  // Needed even after Disable: OnDestroy may have started routines, and a component that was never
  // enabled skipped Disable.
  c->StopAllRoutines();
  c->Untrack();
  GameObject* owner = c->gameObject_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  // Released instead of deleted, because one of the component's own methods may still be running
  // further up the stack.
  std::unique_ptr<Object> owned(it->release());
  list.erase(it);
  Engine::Bury(std::move(owned));
}

void EngineAccess::RunOnDestroy(GameObject* g) {
  // The hooks below can add, remove or destroy components, so the loop walks a copy made of
  // handles and skips those that went null.
  std::vector<Ref<Component>> components;
  for (const auto& c : g->components_) components.emplace_back(c.get());
  for (const auto& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    c->MarkDestroying();
    if (c->enableCalled_) Disable(c);
    if (c->awoken_) c->OnDestroy();
    c->StopAllRoutines();
    c->Untrack();
  }
  // Collected only after the components' OnDestroy, so children removed by those hooks are left
  // out. A parent's components therefore hear OnDestroy before those of its children.
  std::vector<Ref<GameObject>> children;
  for (const auto& child : g->children_) children.emplace_back(child.get());
  for (const auto& ref : children)
    if (GameObject* child = ref.Get()) {
      child->MarkDestroying();
      RunOnDestroy(child);
    }
  g->Untrack();
}

void EngineAccess::DestroyObjectNow(GameObject* g) {
  if (!g->GetTracker()->object) return;
  g->MarkDestroying();
  g->RefreshActivation();  // OnDisable across the subtree
  // An OnDisable hook may itself have destroyed this object; going on would run its teardown
  // twice.
  if (!g->GetTracker()->object) return;
  RunOnDestroy(g);
  // Only the top object is detached and buried. Its descendants stay owned by it and are freed
  // with it.
  std::unique_ptr<GameObject> owned;
  if (g->parent_) {
    owned = TakeFrom(g->parent_->children_, g);
  } else {
    owned = Engine::TakeRoot(g);
  }
  if (owned) Engine::Bury(std::move(owned));
}

// ---- frame ----

void Engine::Frame(float unscaledDelta) {
  EngineState& s = State();
  s.inFrame = true;
  Time::BeginFrame(unscaledDelta);
  RunPhase(FramePhase::Input);
  RunFixedSteps();
  RunUpdates();
  RunRoutines();
  RunPhase(FramePhase::Tweens);
  RunLateUpdates();
  RunDeferredDestruction();
  if (s.sceneStep) s.sceneStep();
  // A second pass, so that whatever the scene step queued or buried is gone before drawing.
  RunDeferredDestruction();
  s.inFrame = false;
  RunPhase(FramePhase::Draw);
}

void Engine::RunPhase(FramePhase phase) {
  // Hooks are copied first, so one may add or remove hooks while running. A hook removed by an
  // earlier one in the same phase still runs this time.
  std::vector<std::function<void()>> due;
  for (const PhaseHook& h : State().hooks)
    if (h.phase == phase) due.push_back(h.hook);
  for (auto& hook : due) hook();
}

void Engine::RunFixedSteps() {
  EngineState& s = State();
  constexpr double kStep = Time::kFixedDeltaTime;
  constexpr double kSlack = 1e-6;  // float deltas such as 0.02f sit just below the step
  // With a step of 0.02, a delta of 0.05 gives two steps, if the cap allows them, and leaves 0.01
  // for the next frame.
  s.fixedAccumulator += Time::deltaTime_;
  int steps = 0;
  while (s.fixedAccumulator + kSlack >= kStep && steps < Time::kMaxFixedStepsPerFrame) {
    s.fixedAccumulator -= kStep;
    ++steps;
    Time::inFixedStep_ = true;
    // The size is fixed before the pass, so components enabled during it join at the next step.
    // Access is by index because the vector may reallocate as it grows.
    const size_t n = s.enabled.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = s.enabled[i];
      if (!c) continue;
      EngineAccess::StartIfNeeded(c);
      // Read again because Start may have disabled or destroyed the component, which nulls its
      // slot.
      if ((c = s.enabled[i])) c->FixedUpdate();
    }
    Time::inFixedStep_ = false;
  }
  // The cap was reached: whole steps still owed are dropped and the fraction is kept, so 0.07
  // becomes 0.01. Carrying them over would make later frames ever heavier after a long one.
  if (s.fixedAccumulator + kSlack >= kStep) s.fixedAccumulator = std::fmod(s.fixedAccumulator, kStep);
  // The slack allows a step slightly early, which can leave a tiny negative remainder.
  if (s.fixedAccumulator < 0) s.fixedAccumulator = 0;
}

void Engine::RunUpdates() {
  EngineState& s = State();
  const size_t n = s.enabled.size();  // components enabled during this pass begin next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.enabled[i];
    if (!c) continue;
    EngineAccess::StartIfNeeded(c);
    if ((c = s.enabled[i])) c->Update();
  }
}

void Engine::RunRoutines() {
  EngineState& s = State();
  const size_t n = s.routines.size();
  const int64_t frame = Time::frameCount();
  for (size_t i = 0; i < n; ++i) {
    // A shared copy keeps the state alive and reachable if resuming adds routines and reallocates
    // the vector.
    std::shared_ptr<detail::RoutineState> r = s.routines[i];
    if (r->done || r->stopped) continue;
    if (!r->host || !r->host->object) {
      r->stopped = true;
      continue;
    }
    detail::Wait& w = r->wait;
    // A wait set during this frame starts counting in the next one, so this frame's delta is not
    // charged to it.
    if (w.setInFrame == frame) continue;
    bool ready = false;
    switch (w.kind) {
      case detail::Wait::Kind::None:
      case detail::Wait::Kind::Frame:
        ready = true;
        break;
      case detail::Wait::Kind::ScaledSeconds:
        // A wait of 0.05 with deltas of 0.02 goes to 0.03, 0.01, then -0.01, and resumes on the
        // third counted frame.
        w.remaining -= Time::deltaTime();
        ready = w.remaining <= 0;
        break;
      case detail::Wait::Kind::RealSeconds:
        w.remaining -= Time::unscaledDeltaTime();
        ready = w.remaining <= 0;
        break;
      case detail::Wait::Kind::Until:
        ready = w.until();
        break;
      case detail::Wait::Kind::Inner:
        // A stopped or absent inner routine also releases the outer one, which would otherwise
        // wait forever. If the inner one sits later in the list, the outer sees it finish one
        // frame later.
        ready = !w.inner || w.inner->done || w.inner->stopped;
        break;
    }
    if (ready) r->Resume();
  }
  // Erased only after the pass, since removal during it would shift the indexes.
  std::erase_if(s.routines, [](const auto& r) { return r->done || r->stopped; });
}

void Engine::RunLateUpdates() {
  EngineState& s = State();
  const size_t n = s.enabled.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = s.enabled[i]; c && c->started_) c->LateUpdate();
}

void Engine::RunDeferredDestruction() {
  EngineState& s = State();
  // OnDestroy may destroy more: run until the queue stays empty.
  while (!s.destroyQueue.empty()) {
    // Swapping leaves the queue empty for whatever the hooks add, and the outer loop takes that as
    // the next batch.
    std::vector<Ref<Object>> due;
    due.swap(s.destroyQueue);
    for (const auto& ref : due)
      if (Object* o = ref.Get()) EngineAccess::DestroyNow(o);
  }
  s.graveyard.clear();
  CompactEnabledList();
}

void Engine::CompactEnabledList() {
  EngineState& s = State();
  if (!s.enabledHasGaps) return;
  // Compacts in place, keeping activation order: [A, null, B] becomes [A, B] with slots 0 and 1.
  // The write index never passes the read position. Slots must be renumbered because Unlist uses
  // them as indexes.
  size_t out = 0;
  for (Component* c : s.enabled) {
    if (!c) continue;
    c->updateSlot_ = static_cast<int>(out);
    s.enabled[out++] = c;
  }
  s.enabled.resize(out);
  s.enabledHasGaps = false;
}

void Engine::Reset() {
  EngineState& s = State();
  // A root destroyed by an earlier root's hook is still held in the graveyard, so its pointer
  // remains usable and DestroyNow returns early. The graveyard must therefore be cleared after
  // this loop.
  for (GameObject* root : Roots()) EngineAccess::DestroyNow(root);
  s.destroyQueue.clear();
  s.routines.clear();
  s.graveyard.clear();
  s.enabled.clear();
  s.enabledHasGaps = false;
  s.fixedAccumulator = 0;
  s.inFrame = false;
  Time::Reset();
  Application::quitRequested_ = false;
  Application::isFocused_ = true;
  Application::isPaused_ = false;
}

// ---- registry ----

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  EngineState& s = State();
  s.hooks.push_back({s.nextHookId, phase, std::move(hook)});
  return s.nextHookId++;
}

void Engine::RemovePhaseHook(int id) {
  std::erase_if(State().hooks, [id](const PhaseHook& h) { return h.id == id; });
}

namespace {
template <class Hook>
void Broadcast(Hook hook) {
  // A snapshot of handles: a hook may destroy or disable later targets, which are then skipped,
  // and components it enables do not get this message.
  std::vector<Ref<Component>> targets;
  for (Component* c : State().enabled)
    if (c) targets.emplace_back(c);
  for (const auto& ref : targets)
    if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) hook(c);
}
}  // namespace

void Engine::SendApplicationFocus(bool focused) {
  // Stored before the broadcast, so hooks that read the application state see the new value.
  Application::isFocused_ = focused;
  Broadcast([focused](Component* c) { EngineAccess::Focus(c, focused); });
}

void Engine::SendApplicationPause(bool paused) {
  Application::isPaused_ = paused;
  Broadcast([paused](Component* c) { EngineAccess::Pause(c, paused); });
}

std::vector<GameObject*> Engine::Roots() {
  std::vector<GameObject*> roots;
  for (const auto& r : State().sceneRoots) roots.push_back(r.get());
  for (const auto& r : State().keptRoots) roots.push_back(r.get());
  return roots;
}

namespace {
// Depth first, a parent before its children. An inactive or dying object hides its whole subtree.
GameObject* FindActiveByName(GameObject* at, std::string_view name) {
  if (!at->activeInHierarchy() || at->IsDestroying()) return nullptr;
  if (at->name() == name) return at;
  for (size_t i = 0; i < at->childCount(); ++i)
    if (GameObject* found = FindActiveByName(at->GetChild(i), name)) return found;
  return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  for (GameObject* root : Roots()) {
    if (slash == std::string_view::npos) {
      if (GameObject* found = FindActiveByName(root, nameOrPath)) return found;
    } else if (root->name() == nameOrPath.substr(0, slash) && root->activeInHierarchy()) {
      // For "UIRoot/Main" the root must be named "UIRoot" and "Main" is looked up below it. If
      // that fails or is inactive, the next root of the same name is tried.
      GameObject* found = root->Find(nameOrPath.substr(slash + 1));
      if (found && found->activeInHierarchy()) return found;
    }
  }
  return nullptr;
}

size_t Engine::EnabledComponentCount() {
  size_t n = 0;
  for (Component* c : State().enabled)
    if (c) ++n;
  return n;
}

bool Engine::InFrame() { return State().inFrame; }

void Engine::AdoptRoutine(const std::shared_ptr<detail::RoutineState>& routine) {
  State().routines.push_back(routine);
}

void Engine::AddRoot(std::unique_ptr<GameObject> object) { State().sceneRoots.push_back(std::move(object)); }

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* object) {
  EngineState& s = State();
  if (auto owned = TakeFrom(s.sceneRoots, object)) return owned;
  return TakeFrom(s.keptRoots, object);
}

void Engine::Enlist(Component* component) {
  EngineState& s = State();
  // A slot of zero or more means already listed; a second entry would update the component twice
  // per frame.
  if (component->updateSlot_ >= 0) return;
  component->updateSlot_ = static_cast<int>(s.enabled.size());
  s.enabled.push_back(component);
}

void Engine::Unlist(Component* component) {
  EngineState& s = State();
  if (component->updateSlot_ < 0) return;
  // Nulled, not erased, so that indexes held by a running pass and by other components stay right.
  // Enabling it again appends it at the end of the order.
  s.enabled[component->updateSlot_] = nullptr;
  component->updateSlot_ = -1;
  s.enabledHasGaps = true;
}

void Engine::QueueDestroy(Object* object) { State().destroyQueue.emplace_back(object); }

void Engine::Bury(std::unique_ptr<Object> object) {
  // Freed at the end of the frame, never under a hook that may still be on the stack.
  State().graveyard.push_back(std::move(object));
}

void Engine::KeepAcrossScenes(GameObject* root) {
  EngineState& s = State();
  // Only a root can be kept, and only once; a child goes wherever its root goes.
  if (root->parent_ || root->keptAcrossScenes_) return;
  if (auto owned = TakeFrom(s.sceneRoots, root)) {
    root->keptAcrossScenes_ = true;
    s.keptRoots.push_back(std::move(owned));
  }
}

void Engine::DestroySceneObjects() {
  // Handles, because destroying one root may destroy others through its hooks.
  std::vector<Ref<GameObject>> doomed;
  for (const auto& r : State().sceneRoots) doomed.emplace_back(r.get());
  for (const auto& ref : doomed)
    if (GameObject* g = ref.Get()) EngineAccess::DestroyNow(g);
}

void Engine::SetSceneStep(std::function<void()> step) { State().sceneStep = std::move(step); }

}  // namespace eng

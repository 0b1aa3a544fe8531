/*
 * Keeps a component's enabled flag in step with its hooks and runs the routines it hosts.
 * SetEnabled records the flag first, then goes through EngineAccess only if the component is awake
 * on an active object. StartRoutine resumes a routine once and hands it to the engine if
 * unfinished; stopping only marks states.
 */
#include "engine/kernel/Component.h"

#include <algorithm>
#include <string>

#include "engine/kernel/Engine.h"
#include "engine/kernel/EngineAccess.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"

namespace eng {

Component::~Component() {
  if (updateSlot_ >= 0) Engine::Unlist(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (IsDestroying() || !gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enableCalled_) EngineAccess::Enable(this);
  if (!enabled && enableCalled_) EngineAccess::Disable(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroying() && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  const auto& state = routine.state();
  if (!state) return {};
  if (!isActiveAndEnabled()) {
    Log::Error(std::string("routine not started: ") + std::string(TypeName()) + " on '" +
               (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive");
    return {};
  }
  // Handles of finished routines are dropped at each start, so the list does not keep growing.
  std::erase_if(routines_, [](const RoutineHandle& h) { return !h.IsRunning(); });
  state->host = GetTracker();
  state->Resume();
  if (state->done) return RoutineHandle(state);
  Engine::AdoptRoutine(state);
  routines_.emplace_back(state);
  return routines_.back();
}

namespace {
void StopChain(detail::RoutineState* state) {
  while (state) {
    // A routine waiting on another keeps it in wait.inner, so the mark must go down the chain.
    state->stopped = true;
    state = state->wait.inner.get();
  }
}
}  // namespace

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle.state()) StopChain(handle.state().get());
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& h : routines_) StopChain(h.state().get());
  routines_.clear();
}

}  // namespace eng

/*
 * Runs a routine from one wait to the next and lets one routine await another; the RoutineState
 * they share carries the current wait and the end flag.
 */
#include "engine/kernel/Routine.h"

#include <string>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"

namespace eng {

void detail::RoutineState::Resume() {
  if (done || stopped || !handle) return;
  started = true;
  // Cleared before the resume, because the body sets its next wait while it runs.
  wait = {};
  handle.resume();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an exception of unknown type");
  }
  state->done = true;
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
  detail::RoutineState* outerState = outer.promise().state;
  state_->host = outerState->host;
  state_->Resume();
  // The inner routine ended without waiting, so false lets the outer one continue at once.
  if (state_->done) return false;
  Engine::AdoptRoutine(state_);
  outerState->wait = {detail::Wait::Kind::Inner, 0, nullptr, state_, Time::frameCount()};
  return true;
}

}  // namespace eng

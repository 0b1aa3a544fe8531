#pragma once
// Step-wise routines: C++20 coroutines resumed once per frame on a host component.
//
//   eng::Routine Load() {
//     co_await eng::WaitSeconds{1.0f};          // game time: frozen while the time scale is 0
//     co_await eng::WaitUntil{[&] { return done; }};
//     co_await OtherRoutine();                  // runs the inner routine to its end
//   }
//   host->StartRoutine(Load());
//
// A routine runs at once up to its first wait, then from the frame loop's routine phase.
// It stops when its host is destroyed or disabled.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/kernel/Object.h"
#include "engine/kernel/Time.h"

namespace eng {

class Component;

namespace detail {

struct RoutineState;

// What a suspended routine waits for.
struct Wait {
  enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Until, Inner };
  Kind kind = Kind::None;
  double remaining = 0;
  std::function<bool()> until;
  std::shared_ptr<RoutineState> inner;
  int64_t setInFrame = 0;  // a wait never ends in the frame that began it
};

// Owns the coroutine frame; the frame is destroyed with the last handle to this state.
struct RoutineState {
  std::coroutine_handle<> handle;
  Wait wait;
  std::shared_ptr<Tracker> host;  // the component the routine runs on
  bool done = false;
  bool stopped = false;
  bool started = false;
  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
  // Runs the routine up to its next wait; an escaping exception is logged and ends it.
  void Resume();
};

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;  // owned by the routine's handles, never by the frame
    Routine get_return_object() {
      auto owner = std::make_shared<detail::RoutineState>();
      owner->handle = std::coroutine_handle<promise_type>::from_promise(*this);
      state = owner.get();
      return Routine(owner);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      state->done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

  // Awaiting a routine inside another runs it until it ends.
  bool await_ready() const noexcept { return !state_ || state_->done; }
  bool await_suspend(std::coroutine_handle<promise_type> outer);
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

// A handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const { return state_ && !state_->done && !state_->stopped; }
  const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

// Base of the simple awaitables: each sets what the routine waits for.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
  void Suspend(std::coroutine_handle<Routine::promise_type> h, detail::Wait wait) const {
    wait.setInFrame = Time::frameCount();
    h.promise().state->wait = std::move(wait);
  }
};

struct NextFrame : WaitBase {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, {detail::Wait::Kind::Frame, 0, nullptr, nullptr});
  }
};

// Game time: counts scaled frame deltas, so it never ends while the time scale is 0.
struct WaitSeconds : WaitBase {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, {detail::Wait::Kind::ScaledSeconds, seconds, nullptr, nullptr});
  }
};

// Real time: counts unscaled frame deltas.
struct WaitRealSeconds : WaitBase {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, {detail::Wait::Kind::RealSeconds, seconds, nullptr, nullptr});
  }
};

// Checked once per frame from the next frame on.
struct WaitUntil : WaitBase {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, {detail::Wait::Kind::Until, 0, condition, nullptr});
  }
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

}  // namespace eng

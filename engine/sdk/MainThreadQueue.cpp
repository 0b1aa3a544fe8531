/*
 * Collects work from any thread under a lock and runs it when the engine's input phase calls
 * Drain.
 */
#include "engine/sdk/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"

namespace eng {

MainThreadQueue& MainThreadQueue::Main() {
  static MainThreadQueue queue;
  // A static initialiser runs once, so the hook is added on the first call only.
  static const int hook = Engine::AddPhaseHook(FramePhase::Input, [] { queue.Drain(); });
  (void)hook;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets the work run unlocked; work that itself calls Post would
    // otherwise deadlock.
    due.swap(pending_);
  }
  for (auto& work : due) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread work failed: ") + e.what());
    }
  }
  return due.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace eng

#pragma once
// Work handed to the main thread: SDK callbacks, answers of services that finish on their own
// threads. Post from any thread; the frame loop runs what was posted at the start of the next
// frame, in posting order, before any component updates.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
 public:
  // The process's queue, drained by the frame loop's input phase.
  static MainThreadQueue& Main();

  void Post(std::function<void()> work);
  // Runs what was posted before the call; work posted while it runs waits for the next drain.
  // An escaping exception is logged and the rest still runs. Answers how many ran.
  size_t Drain();
  // Drops everything waiting (a test's fresh start).
  void Clear();
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace eng

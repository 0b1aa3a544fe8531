#pragma once
// Work that moves at the pace of the outside world: network transfers, worker tasks. A source
// registers a query that answers whether it has work under way; the headless backend asks
// Any() each frame and, while it holds, lets each frame last its delta in real time, so time
// limits mean the same with and without a window.
#include <functional>

namespace eng {

class PendingWork {
 public:
  using Query = std::function<bool()>;

  // Answers an id for Unregister; the query is asked from the main thread only.
  static int Register(Query pending);
  static void Unregister(int id);
  // Some registered source has work under way.
  static bool Any();
};

// Registers for as long as it lives.
class PendingWorkSource {
 public:
  explicit PendingWorkSource(PendingWork::Query pending) : id_(PendingWork::Register(std::move(pending))) {}
  ~PendingWorkSource() { PendingWork::Unregister(id_); }
  PendingWorkSource(const PendingWorkSource&) = delete;
  PendingWorkSource& operator=(const PendingWorkSource&) = delete;

 private:
  int id_;
};

}  // namespace eng

#pragma once
// Counters of the kit's queue: what was asked for and what has been handed back.
#include <string>

namespace Vantrel {

struct TaskState {
  // Requests queued since start, plus frame tasks added.
  int taskcount = 0;
  // Requests handed back, plus frame tasks finished.
  int downloadcount = 0;

  void Clear(int queued, int running) {
    taskcount = queued + running;
    downloadcount = running;
  }
  std::string ToString() const { return std::to_string(downloadcount) + "/" + std::to_string(taskcount); }
  float per() const { return taskcount == 0 ? 0.0f : static_cast<float>(downloadcount) / taskcount; }
};

}  // namespace Vantrel

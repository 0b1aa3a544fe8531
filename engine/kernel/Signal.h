#pragma once
// An event with listeners: button clicks, value changes, manager events.
//
//   int id = button->onClick.AddListener([this] { Close(); });
//   button->onClick.RemoveListener(id);
//
// Invoke calls the listeners in the order they were added. Listeners may add and remove listeners
// (themselves included) while it runs: one removed before its turn is not called, one added is
// called from the next Invoke on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Names one listener of one signal; 0 is never given out.
using ListenerId = uint64_t;

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  // A copied signal starts without listeners: they were written for the original's owner.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  ListenerId AddListener(Listener listener) {
    auto slot = std::make_shared<Slot>(Slot{++lastId_, std::move(listener), true});
    slots_.push_back(slot);
    return slot->id;
  }
  // Unknown ids are ignored.
  void RemoveListener(ListenerId id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->alive = false;
        slots_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& slot : slots_) slot->alive = false;
    slots_.clear();
  }
  size_t listenerCount() const { return slots_.size(); }

  void Invoke(Args... args) {
    const std::vector<std::shared_ptr<Slot>> due = slots_;
    for (const auto& slot : due)
      if (slot->alive && slot->listener) slot->listener(args...);
  }

 private:
  struct Slot {
    ListenerId id;
    Listener listener;
    bool alive;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  ListenerId lastId_ = 0;
};

}  // namespace eng

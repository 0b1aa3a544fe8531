#pragma once
// Weak handle to an object or component: answers null once its target is destroyed.
// Game code keeps these across frames, never raw pointers.
#include <memory>
#include <type_traits>

#include "engine/kernel/Object.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : tracker_(target ? static_cast<const Object*>(target)->GetTracker() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (!tracker_ || !tracker_->object) return nullptr;
    return static_cast<T*>(tracker_->object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { tracker_.reset(); }

  // Two handles are equal when they were made from the same object, alive or not.
  friend bool operator==(const Ref& a, const Ref& b) { return a.tracker_ == b.tracker_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<Tracker> tracker_;
};

// Casts a handle to a derived type; null when the target is not of that type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace eng

#pragma once
// What a tween animates, held weakly: an engine object (a component or a game object) or a
// shared resource such as a material. A tween whose target is gone is killed before it touches
// it again, without callbacks. A tween made with no target animates state its maker keeps alive.
#include <cstddef>
#include <memory>

#include "engine/kernel/Object.h"
#include "engine/kernel/Ref.h"

namespace eng {

class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(const Object* object) : kind_(Kind::Object), object_(object) {}
  template <class T>
  TweenTarget(const std::shared_ptr<T>& owner) : kind_(Kind::Shared), owner_(owner) {}

  // False once an object or shared target has gone; a tween without target is always alive.
  bool alive() const;
  bool bound() const { return kind_ != Kind::None; }
  // Same target, whether it is still alive or not.
  bool operator==(const TweenTarget& other) const;

 private:
  enum class Kind { None, Object, Shared };
  Kind kind_ = Kind::None;
  Ref<const Object> object_;
  std::weak_ptr<const void> owner_;
};

}  // namespace eng

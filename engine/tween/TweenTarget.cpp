/*
 * Decides whether a tween may still run and whether two targets are the same, each by switching on
 * the kind of binding.
 */
#include "engine/tween/TweenTarget.h"

namespace eng {

bool TweenTarget::alive() const {
  switch (kind_) {
    case Kind::None:
      return true;
    case Kind::Object:
      return static_cast<bool>(object_);
    case Kind::Shared:
      return !owner_.expired();
  }
  return false;
}

bool TweenTarget::operator==(const TweenTarget& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::None:
      return false;  // unbound tweens share no target
    case Kind::Object:
      return object_ == other.object_;
    case Kind::Shared:
      // Compares ownership instead of pointers, so two owners that have both expired can still be
      // told apart.
      return !owner_.owner_before(other.owner_) && !other.owner_.owner_before(owner_);
  }
  return false;
}

}  // namespace eng

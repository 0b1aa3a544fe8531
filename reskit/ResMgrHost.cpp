/*
 * Delayed calls run as routines that hold fn by value throughout the wait.
 */
#include "reskit/ResMgrHost.h"

namespace Vantrel {

void ResMgrHost::CallAfter(float seconds, std::function<void()> fn) {
  StartRoutine(Delay(seconds, std::move(fn)));
}

eng::Routine ResMgrHost::Delay(float seconds, std::function<void()> fn) {
  co_await eng::WaitSeconds{seconds};
  fn();
}

}  // namespace Vantrel

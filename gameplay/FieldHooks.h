#pragma once
// Where the field and its tiles reach services outside the gameplay folder that the run hooks do
// not cover: the rewarded video of the revive, and the revive pacing. Each is set by the
// owner of the other side and may stay empty (nothing happens; a question answers false).
#include <functional>

struct FieldHooks {
  std::function<bool()> rewardedReady;
  // Shows the revive video; the answer (rewarded or not) comes back through done.
  std::function<void(std::function<void(bool rewarded)> done)> showRewarded;
  // The revive pacing learns the kind of death, and that a revive happened.
  std::function<void(bool notFirstDeath)> checkRevive;
  std::function<void()> getRevive;

  static FieldHooks& Current();
  static void Reset();
};

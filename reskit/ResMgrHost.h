#pragma once
// The kit's persistent scene object "ResMgr": it hosts the kit's delayed calls, which count game
// time like every other wait of the game.
#include <functional>

#include "engine/kernel/Component.h"

namespace Vantrel {

class ResMgrHost : public eng::Component {
  ENG_COMPONENT(ResMgrHost)

 public:
  static constexpr const char* kObjectName = "ResMgr";

  // Runs fn once after that many seconds of game time, unless the object goes first.
  void CallAfter(float seconds, std::function<void()> fn);

 private:
  static eng::Routine Delay(float seconds, std::function<void()> fn);
};

}  // namespace Vantrel

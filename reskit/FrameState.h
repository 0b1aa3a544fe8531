#pragma once

namespace Vantrel {

// What one step of a frame task answers to the pump.
enum class FrameState : int {
  Nothing = 0,  // go on with the next frame task
  Slow = 1,     // stop stepping frame tasks for this pump call
  Finish = 2,   // done: removed, counted, and stepping stops for this pump call
};

}  // namespace Vantrel

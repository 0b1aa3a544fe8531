#pragma once
// What a tween does when one cycle ends and another begins.
#include "engine/kernel/FieldValue.h"

namespace eng {

enum class LoopType {
  Restart,      // each cycle plays from the start again
  Yoyo,         // every other cycle plays backwards, curve mirrored in time
  Incremental,  // each cycle goes on from where the last ended (single tweens; sequences restart)
};

ENG_ENUM_MEMBERS(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo},
                 {"Incremental", LoopType::Incremental})

}  // namespace eng

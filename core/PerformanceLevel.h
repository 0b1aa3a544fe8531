#pragma once
// The device tier chosen at start-up; scenes hide costly objects on the low tier.
#include "engine/kernel/FieldValue.h"

enum class PerformanceLevel : int { Low = 0, High = 1 };

ENG_ENUM_MEMBERS(PerformanceLevel, {"Low", PerformanceLevel::Low}, {"High", PerformanceLevel::High})

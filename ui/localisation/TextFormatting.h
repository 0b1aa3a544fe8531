#pragma once
// How a looked-up text is cased before it is shown.
#include "engine/kernel/FieldValue.h"

enum class TextFormatting { None = 0, ForceLowerCase = 1, ForceUpperCase = 2, ForceTileCase = 3 };
ENG_ENUM_MEMBERS(TextFormatting, {"None", TextFormatting::None},
                 {"ForceLowerCase", TextFormatting::ForceLowerCase},
                 {"ForceUpperCase", TextFormatting::ForceUpperCase},
                 {"ForceTileCase", TextFormatting::ForceTileCase})

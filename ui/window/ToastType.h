#pragma once
#include "engine/kernel/FieldValue.h"

// The background of a toast: translucent black, or opaque white for the shop.
enum class ToastType : int { black = 0, shop = 1 };
ENG_ENUM_MEMBERS(ToastType, {"black", ToastType::black}, {"shop", ToastType::shop})

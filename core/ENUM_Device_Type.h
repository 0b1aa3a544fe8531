#pragma once
// Phone or tablet; the member name is sent as the analytics property "is_phone".
#include <string_view>

enum class ENUM_Device_Type : int { Pad = 0, Phone = 1 };

inline std::string_view ToString(ENUM_Device_Type type) {
  return type == ENUM_Device_Type::Pad ? "Pad" : "Phone";
}

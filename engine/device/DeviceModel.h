#pragma once
// The device's model name as a phone would report it; on the desktop the machine's product name.
#include <string>

namespace eng {

// "Desktop" when the machine does not tell.
std::string DeviceModel();

}  // namespace eng

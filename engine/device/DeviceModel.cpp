/*
 * Takes the first line of the kernel's product name without trailing blanks, or "Desktop" if
 * nothing is left.
 */
#include "engine/device/DeviceModel.h"

#include <fstream>

namespace eng {

std::string DeviceModel() {
  std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
  std::string name;
  if (in) std::getline(in, name);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
  return name.empty() ? "Desktop" : name;
}

}  // namespace eng

#pragma once
// The instance in use of a platform service: the desktop one until a test or the app installs
// another. The slot is never destroyed, so a service that hooks into the frame loop stays valid up
// to the process's very end.
#include <memory>

namespace eng {

template <class Service, class Desktop>
std::unique_ptr<Service>& ServiceSlot() {
  static auto* slot = new std::unique_ptr<Service>();
  if (!*slot) *slot = std::make_unique<Desktop>();
  return *slot;
}

// Null installs a fresh desktop service.
template <class Service, class Desktop>
void InstallService(std::unique_ptr<Service> service) {
  ServiceSlot<Service, Desktop>() = service ? std::move(service) : std::make_unique<Desktop>();
}

}  // namespace eng

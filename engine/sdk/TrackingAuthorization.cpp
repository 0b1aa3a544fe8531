#include "engine/sdk/TrackingAuthorization.h"

#include "engine/sdk/DesktopTrackingAuthorization.h"

namespace eng {
namespace {

std::unique_ptr<TrackingAuthorization>& Slot() {
  static auto* prompt = new std::unique_ptr<TrackingAuthorization>();
  return *prompt;
}

}  // namespace

TrackingAuthorization& TrackingAuthorization::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopTrackingAuthorization>();
  return *Slot();
}

void TrackingAuthorization::Use(std::unique_ptr<TrackingAuthorization> prompt) {
  Slot() = prompt ? std::move(prompt) : std::make_unique<DesktopTrackingAuthorization>();
}

}  // namespace eng

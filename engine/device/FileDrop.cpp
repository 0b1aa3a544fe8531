/*
 * Holds one process-wide handler; Deliver runs a copy of it, because a handler calling SetHandler
 * would otherwise destroy the function that is still executing.
 */
#include "engine/device/FileDrop.h"

#include "engine/kernel/Log.h"
#include "engine/kernel/Printable.h"

namespace eng {

namespace {
FileDrop::Handler& Slot() {
  static FileDrop::Handler handler;
  return handler;
}
}  // namespace

void FileDrop::SetHandler(Handler handler) { Slot() = std::move(handler); }

void FileDrop::Deliver(const std::string& path) {
  if (Slot()) {
    const Handler handler = Slot();  // it may replace itself
    handler(path);
    return;
  }
  Log::Normal("a file was dropped with nothing to take it: " + Printable(path));
}

}  // namespace eng

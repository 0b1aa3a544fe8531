/*
 * Owns the single store in a function-local static that begins as a MemoryStore and stays filled,
 * because Use swaps null for a new MemoryStore.
 */
#include "engine/store/Prefs.h"

#include "engine/kernel/Log.h"
#include "engine/store/MemoryStore.h"

namespace eng {
namespace {

std::unique_ptr<Store>& Slot() {
  static std::unique_ptr<Store> current = std::make_unique<MemoryStore>();
  return current;
}

}  // namespace

Store& Prefs::Current() {
  return *Slot();
}

void Prefs::Use(std::unique_ptr<Store> store) {
  if (!store) {
    Log::Warning("Settings store: none given, settings are kept in memory only");
    store = std::make_unique<MemoryStore>();
  }
  // The old store is destroyed here, and its settings are not carried over to the new one.
  Slot() = std::move(store);
}

}  // namespace eng

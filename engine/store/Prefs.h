#pragma once
// The one store the game reads and writes its settings through. A MemoryStore until the app installs
// the file-backed one, so code that runs before start-up (and every test) still has a store.
// Main thread only. Do not keep the reference across a Use.
#include <memory>

#include "engine/store/Store.h"

namespace eng {

class Prefs {
 public:
  static Store& Current();
  // Null installs a fresh MemoryStore: the game keeps running, its settings only last the process.
  static void Use(std::unique_ptr<Store> store);
};

}  // namespace eng

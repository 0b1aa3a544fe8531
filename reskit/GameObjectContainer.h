#pragma once
// One pooled object and its counters.
#include <cstdint>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "reskit/IPoolable.h"

class ObjectPool;

class GameObjectContainer {
 public:
  ObjectPool* Pool = nullptr;
  eng::Ref<eng::GameObject> Object;
  // The object's components that implement IPoolable, in component order.
  std::vector<eng::Ref<eng::Component>> PoolingEnabledComponents;
  int Cycles = 0;
  int TimesSkipped = 0;
  int TimesSelected = 0;
  int Despawns = 0;
  int Spawns = 0;
  std::uint64_t ObjectId = 0;

  // Calls fn on each pooled component that still exists.
  template <class F>
  void ForEachPoolable(F&& fn) const {
    for (const eng::Ref<eng::Component>& component : PoolingEnabledComponents)
      if (auto* poolable = dynamic_cast<IPoolable*>(component.Get())) fn(*poolable);
  }
};

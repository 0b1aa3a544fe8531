#pragma once
// One pool: the template its objects are made from, its objects front to back, and its counters.
#include <list>
#include <memory>
#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "reskit/GameObjectContainer.h"
#include "reskit/ResType.h"

namespace eng {
class Template;
}

class ObjectPool {
 public:
  static constexpr int kDefaultAmount = 25;

  // PoolName is "{type member name}_{name}", for example "effect_1005".
  ObjectPool(std::shared_ptr<const eng::Template> objectToPool, ResType type, const std::string& name,
             int amount = kDefaultAmount, bool shouldExpand = true);

  static std::string PoolNameOf(ResType type, const std::string& name);

  // With a template: Initialized, and Id = PoolName.
  void Initialize();

  std::shared_ptr<const eng::Template> ObjectToPool;
  std::string PoolName;
  int AmountToPool = kDefaultAmount;
  bool ShouldExpand = true;
  ResType resType;
  bool Initialized = false;
  std::string Id;
  eng::Ref<eng::GameObject> ParentPoolObject;
  std::list<std::shared_ptr<GameObjectContainer>> Items;
  int Recycles = 0;
  int Created = 0;
  int Expands = 0;
  // A pool without a template says so once, not at every spawn.
  bool missingReported = false;
};

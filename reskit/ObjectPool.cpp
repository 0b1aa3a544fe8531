/*
 * Sets up a pool's name and settings; objects are made elsewhere.
 */
#include "reskit/ObjectPool.h"

ObjectPool::ObjectPool(std::shared_ptr<const eng::Template> objectToPool, ResType type,
                       const std::string& name, int amount, bool shouldExpand)
    : ObjectToPool(std::move(objectToPool)),
      PoolName(PoolNameOf(type, name)),
      AmountToPool(amount),
      ShouldExpand(shouldExpand),
      resType(type) {}

std::string ObjectPool::PoolNameOf(ResType type, const std::string& name) {
  return std::string(ResTypeName(type)) + "_" + name;
}

void ObjectPool::Initialize() {
  // Without a template the pool stays uninitialised and its Id is left as it was.
  if (!ObjectToPool) return;
  Initialized = true;
  Id = PoolName;
}

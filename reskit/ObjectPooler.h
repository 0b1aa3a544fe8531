#pragma once
// Pools of scene objects (tiles, road pieces, hit effects) that appear and disappear many times a
// second: objects are reactivated instead of made again. Pools are made on demand per kind and
// template name, and emptied on every scene load.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Vector.h"
#include "reskit/ObjectPool.h"

class ObjectPooler : public eng::Component {
  ENG_COMPONENT(ObjectPooler)

 public:
  static constexpr float kPreSpawnCoordinate = 1000.0f;

  // The live pooler, set when the component wakes.
  static ObjectPooler* Instance() { return instance_.Get(); }

  std::string RootPoolName = "Pooled Objects";
  std::vector<std::shared_ptr<ObjectPool>> Pools;
  std::unordered_map<std::uint64_t, std::shared_ptr<GameObjectContainer>> Map;

  // A free object of the pool of that kind and name, made when none is free; null when the template
  // is missing or the pool may not grow. Placed at position (world units) turned rotationZ degrees.
  eng::GameObject* Spawn(ResType type, const std::string& resName, eng::Vector3 position,
                         float rotationZ = 0);
  // count objects at (1000, 1000, 1000), all deactivated unless show; answers the first, null for a
  // count below 1.
  eng::GameObject* PreSpawn(ResType type, const std::string& resName, int count, bool show);
  // Gives an object back (its pooled components hear it); any object is deactivated.
  void Despawn(eng::GameObject* o);
  // Destroys every pooled object; the pools stay with their counters.
  void Reset();
  // AmountToPool objects for each pool.
  void CreatePools();

  std::shared_ptr<GameObjectContainer> GetContainer(std::uint64_t gameObjectInstanceId) const;
  std::shared_ptr<ObjectPool> GetPoolForPrefab(const std::string& prefabInstanceId) const;
  std::shared_ptr<GameObjectContainer> FindFreePoolItem(ObjectPool& pool);
  std::shared_ptr<GameObjectContainer> CreatePooledObject(ObjectPool& pool);
  eng::GameObject* RecycleItem(GameObjectContainer& container, eng::Vector3 position, float rotationZ);
  void DestroyContainer(const std::shared_ptr<GameObjectContainer>& container);
  eng::GameObject* GetParentPoolObject(const std::string& name);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline eng::Ref<ObjectPooler> instance_;
  int sceneListener_ = 0;
};

/*
 * Reuses game objects through pools named by type and resource. Spawn finds or registers the pool,
 * takes an inactive object or creates one, then places and activates it; Despawn only deactivates,
 * which is what makes an object free again. Pools own the containers in order of use, and Map
 * finds the same containers by instance id, so both must change together. A scene load empties the
 * pools but keeps them registered.
 */
#include "reskit/ObjectPooler.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Template.h"
#include "engine/ui/RectTransform.h"
#include "reskit/ResourceManager.h"

void ObjectPooler::Awake() {
  instance_ = this;
  // The listener can outlive this component, so it goes through a Ref and does nothing once that
  // is empty.
  eng::Ref<ObjectPooler> self(this);
  sceneListener_ = eng::SceneManager::AddSceneLoadedListener([self](const std::string&) {
    if (!self) return;
    GameLog::Debug("Resetting Object Pools");
    self->Reset();
  });
}

void ObjectPooler::OnDestroy() {
  eng::SceneManager::RemoveSceneLoadedListener(sceneListener_);
  // Another pooler may have taken over instance_ in its Awake; only the current one clears it.
  if (instance_.Get() == this) instance_ = nullptr;
}

eng::GameObject* ObjectPooler::Spawn(ResType type, const std::string& resName, eng::Vector3 position,
                                     float rotationZ) {
  const std::string id = ObjectPool::PoolNameOf(type, resName);
  std::shared_ptr<ObjectPool> pool = GetPoolForPrefab(id);
  if (!pool) {
    pool = std::make_shared<ObjectPool>(ResourceManager::Instance()->Load<eng::Template>(type, resName), type,
                                        resName, ObjectPool::kDefaultAmount, true);
    // Registered under its id even without a template, so that a missing one is looked up once
    // instead of adding a pool at every spawn.
    pool->Id = id;
    Pools.push_back(pool);
  }
  // A pool without a template yields no item here and none from CreatePooledObject, so Spawn
  // returns null; callers must expect that.
  std::shared_ptr<GameObjectContainer> item = FindFreePoolItem(*pool);
  if (!item && pool->ShouldExpand) {
    item = CreatePooledObject(*pool);
    if (item) ++pool->Expands;
  }
  return item ? RecycleItem(*item, position, rotationZ) : nullptr;
}

eng::GameObject* ObjectPooler::PreSpawn(ResType type, const std::string& resName, int count, bool show) {
  // Also protects front() below, which needs at least one element.
  if (count < 1) return nullptr;
  const eng::Vector3 away{kPreSpawnCoordinate, kPreSpawnCoordinate, kPreSpawnCoordinate};
  std::vector<eng::Ref<eng::GameObject>> spawned;
  for (int i = 0; i < count; ++i) spawned.emplace_back(Spawn(type, resName, away));
  // Hiding waits until all are spawned. An object hidden inside the loop would be free again, and
  // the next Spawn would hand out the same one instead of making another.
  if (!show)
    for (const eng::Ref<eng::GameObject>& object : spawned)
      if (object) object->SetActive(false);
  return spawned.front().Get();
}

void ObjectPooler::Despawn(eng::GameObject* o) {
  if (!o) return;
  // An object that no pool made has no container and is simply deactivated. Poolables hear of the
  // despawn while their object has not yet been switched off.
  if (const std::shared_ptr<GameObjectContainer> container = GetContainer(o->GetInstanceID())) {
    ++container->Despawns;
    container->ForEachPoolable([](IPoolable& poolable) { poolable.Despawn(); });
  }
  o->SetActive(false);
}

void ObjectPooler::Reset() {
  for (const std::shared_ptr<ObjectPool>& pool : Pools) {
    for (const std::shared_ptr<GameObjectContainer>& container : pool->Items) {
      if (eng::GameObject* object = container->Object.Get()) eng::Destroy(object);
      // Containers are shared and may outlive the list, so they are emptied as well, leaving no
      // pointer to the pool or to destroyed components.
      container->Pool = nullptr;
      container->Object = nullptr;
      container->PoolingEnabledComponents.clear();
    }
    pool->Items.clear();
    // Cleared so that the next creation looks up or makes a parent again.
    pool->ParentPoolObject = nullptr;
  }
  Map.clear();
}

void ObjectPooler::CreatePools() {
  // Adds AmountToPool objects on each call, whatever the pool already holds.
  for (const std::shared_ptr<ObjectPool>& pool : Pools)
    for (int i = 0; i < pool->AmountToPool; ++i) CreatePooledObject(*pool);
}

std::shared_ptr<GameObjectContainer> ObjectPooler::GetContainer(std::uint64_t gameObjectInstanceId) const {
  const auto found = Map.find(gameObjectInstanceId);
  return found == Map.end() ? nullptr : found->second;
}

std::shared_ptr<ObjectPool> ObjectPooler::GetPoolForPrefab(const std::string& prefabInstanceId) const {
  for (const std::shared_ptr<ObjectPool>& pool : Pools)
    if (pool->Id == prefabInstanceId) return pool;
  return nullptr;
}

std::shared_ptr<GameObjectContainer> ObjectPooler::FindFreePoolItem(ObjectPool& pool) {
  // Each examined entry moves to the back, so recently used objects are examined last.
  const std::size_t count = pool.Items.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<GameObjectContainer> entry = pool.Items.front();
    pool.Items.pop_front();
    eng::GameObject* object = entry->Object.Get();
    // The object was destroyed elsewhere. Its entry is already off the list, so what
    // DestroyContainer still removes is the Map record.
    if (!object) {
      DestroyContainer(entry);
      continue;
    }
    pool.Items.push_back(entry);
    if (object->activeInHierarchy()) {
      ++entry->TimesSkipped;
      continue;
    }
    ++entry->TimesSelected;
    ++pool.Recycles;
    return entry;
  }
  return nullptr;
}

std::shared_ptr<GameObjectContainer> ObjectPooler::CreatePooledObject(ObjectPool& pool) {
  if (!pool.ObjectToPool) {
    if (!pool.missingReported)
      eng::Log::Error("Object pool entry '" + pool.PoolName + "' needs a prefab attached");
    pool.missingReported = true;
    return nullptr;
  }
  if (!pool.Initialized) pool.Initialize();
  if (!pool.ParentPoolObject) pool.ParentPoolObject = GetParentPoolObject(pool.PoolName);
  eng::GameObject* object = eng::Instantiate(*pool.ObjectToPool, pool.ParentPoolObject.Get());
  if (!object) return nullptr;
  object->SetName(pool.ObjectToPool->root().name);
  // Created inactive, so an object made ahead by CreatePools counts as free; RecycleItem switches
  // it on.
  object->SetActive(false);
  auto container = std::make_shared<GameObjectContainer>();
  container->Pool = &pool;
  container->Object = object;
  container->ObjectId = object->GetInstanceID();
  // The poolable components are gathered once, here; one added to the object later is not told of
  // spawns.
  for (const std::unique_ptr<eng::Component>& component : object->components())
    if (dynamic_cast<IPoolable*>(component.get()))
      container->PoolingEnabledComponents.emplace_back(component.get());
  Map[container->ObjectId] = container;
  pool.Items.push_front(container);
  ++pool.Created;
  return container;
}

eng::GameObject* ObjectPooler::RecycleItem(GameObjectContainer& container, eng::Vector3 position,
                                           float rotationZ) {
  eng::GameObject* object = container.Object.Get();
  if (!object) return nullptr;
  ++container.Spawns;
  // Placed before activation, so the object does not appear at its former position. One without a
  // RectTransform keeps its place.
  if (auto* rect = object->GetComponent<eng::RectTransform>()) {
    rect->SetLocalEulerZ(rotationZ);
    rect->SetPosition(position);
  }
  object->SetActive(true);
  ++container.Cycles;
  container.ForEachPoolable([](IPoolable& poolable) { poolable.Spawn(); });
  return object;
}

void ObjectPooler::DestroyContainer(const std::shared_ptr<GameObjectContainer>& container) {
  Map.erase(container->ObjectId);
  if (ObjectPool* pool = container->Pool) pool->Items.remove(container);
}

eng::GameObject* ObjectPooler::GetParentPoolObject(const std::string& name) {
  const std::string wanted = name.empty() ? RootPoolName : name;
  if (eng::GameObject* existing = eng::Engine::Find(wanted)) return existing;
  eng::GameObject* created = eng::GameObject::Create(wanted);
  // A pool's parent hangs under the root object, created on demand. The recursion ends there, as
  // the root itself gets no parent.
  if (wanted != RootPoolName) created->SetParent(GetParentPoolObject(RootPoolName));
  return created;
}

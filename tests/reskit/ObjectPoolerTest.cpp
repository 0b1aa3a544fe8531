// The object pool: reuse of free objects, the counters, objects deactivated by other code, resets
// on scene loads, pre-spawning and missing templates.
#include "reskit/ObjectPooler.h"

#include <gmock/gmock.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "reskit/RegisterReskitComponents.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

// A pooled component that counts what it hears.
class CountingTile : public eng::Component, public IPoolable {
  ENG_COMPONENT(CountingTile)
 public:
  // Counted per object, so a test can tell a reused object (2 spawns) from a newly made one (1
  // spawn).
  int spawns = 0;
  int despawns = 0;
  void Spawn() override { ++spawns; }
  void Despawn() override { ++despawns; }
  bool CanDespawn() override { return true; }
};

// The order of SetUp matters. The base class sets the content folder and a fresh kit first, the
// component types are registered before a template that names them is built, and the templates are
// shipped before the scene with the pooler boots.
class ObjectPoolerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    eng::RegisterUiComponents();
    RegisterReskitComponents();
    eng::FieldRegistry::Register<CountingTile>();
    const std::string tile =
        R"({ "name": "Tile", "rect": { "size": [10, 10] }, "components": [ { "type": "CountingTile" } ] })";
    Ship("Resources/Effect/1005.json", tile);
    Ship("Resources/PathItem/GameRoad.json", tile);
    eng::SceneManager::Register("Run",
                                [] { eng::GameObject::Create("Pools")->AddComponent<ObjectPooler>(); });
    // An empty scene without a pooler of its own, for the test that changes scenes.
    eng::SceneManager::Register("Home", [] {});
    BootScene("Run");
    pooler_ = ObjectPooler::Instance();
    ASSERT_NE(pooler_, nullptr);
  }
  // The id is the resource type and the name joined by an underscore, such as "effect_1005".
  std::shared_ptr<ObjectPool> Pool(const std::string& id) const { return pooler_->GetPoolForPrefab(id); }
  // Dereferences without a check: the object must carry a CountingTile.
  static CountingTile& Tile(eng::GameObject* object) { return *object->GetComponent<CountingTile>(); }

  // Not owned. It points into the scene, so a test that loads another scene must keep the pooler's
  // object alive first.
  ObjectPooler* pooler_ = nullptr;
};

TEST_F(ObjectPoolerTest, APoolGrowsByOnePerSpawnWithoutAFreeObjectAndReusesGivenBackOnes) {
  eng::GameObject* first = pooler_->Spawn(ResType::effect, "1005", {1, 2, 3});
  eng::GameObject* second = pooler_->Spawn(ResType::effect, "1005", {4, 5, 6});
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  const std::shared_ptr<ObjectPool> pool = Pool("effect_1005");
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->Items.size(), 2u);
  EXPECT_EQ(pool->Expands, 2);
  EXPECT_EQ(pool->Recycles, 0);
  // Expands and Created both stand at 2 because neither spawn found a free object. The reuse below
  // raises Recycles and leaves Expands alone.
  EXPECT_EQ(pool->Created, 2);
  EXPECT_EQ(first->name(), "Tile");
  EXPECT_EQ(first->parent()->name(), "effect_1005");
  EXPECT_EQ(first->parent()->parent()->name(), "Pooled Objects");
  EXPECT_EQ(first->GetComponent<eng::RectTransform>()->position(), (eng::Vector3{1, 2, 3}));

  pooler_->Despawn(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pooler_->Spawn(ResType::effect, "1005", {0, 0, 0}), first);
  EXPECT_EQ(pool->Recycles, 1);
  EXPECT_EQ(pool->Expands, 2);
  EXPECT_EQ(Tile(first).spawns, 2);
  EXPECT_EQ(Tile(first).despawns, 1);
  // The container is looked up by instance id and stays with the object through the reuse, so it
  // has counted both spawns.
  EXPECT_EQ(pooler_->GetContainer(first->GetInstanceID())->Spawns, 2);
}

TEST_F(ObjectPoolerTest, AnObjectDeactivatedByOtherCodeIsFreeAgain) {
  eng::GameObject* tile = pooler_->Spawn(ResType::effect, "1005", {});
  // This goes around the pooler, so no Despawn reaches the component and its counter stays 0. The
  // next Spawn still takes the object, because being inactive is what makes it free.
  tile->SetActive(false);
  EXPECT_EQ(pooler_->Spawn(ResType::effect, "1005", {}), tile);
  EXPECT_EQ(Tile(tile).spawns, 2);
  EXPECT_EQ(Tile(tile).despawns, 0);
}

TEST_F(ObjectPoolerTest, TheFreeSearchTakesTheFirstInactiveObjectAndMovesWhatItSawToTheBack) {
  eng::GameObject* a = pooler_->Spawn(ResType::effect, "1005", {});
  eng::GameObject* b = pooler_->Spawn(ResType::effect, "1005", {});
  eng::GameObject* c = pooler_->Spawn(ResType::effect, "1005", {});
  // New objects go to the front: the order is c, b, a.
  pooler_->Despawn(a);
  pooler_->Despawn(c);
  EXPECT_EQ(pooler_->Spawn(ResType::effect, "1005", {}), c);
  EXPECT_EQ(pooler_->Spawn(ResType::effect, "1005", {}), a);
  // b was passed over twice: once while c was being spawned, when a and b were both in use, and
  // once when the last spawn went past it to reach a. The spawn that took c stopped before b.
  // Being created does not count as being selected, hence the 0.
  const std::shared_ptr<GameObjectContainer> seen = pooler_->GetContainer(b->GetInstanceID());
  EXPECT_EQ(seen->TimesSkipped, 2);
  EXPECT_EQ(seen->TimesSelected, 0);
}

TEST_F(ObjectPoolerTest, DespawnOfAnObjectThatIsNotPooledOnlyDeactivatesIt) {
  eng::GameObject* loose = eng::GameObject::Create("Loose");
  // The component is poolable, yet it hears nothing: without a pool entry for the object the
  // pooler makes no Despawn call.
  loose->AddComponent<CountingTile>();
  pooler_->Despawn(loose);
  EXPECT_FALSE(loose->activeSelf());
  EXPECT_EQ(Tile(loose).despawns, 0);
  pooler_->Despawn(nullptr);
}

TEST_F(ObjectPoolerTest, ResetEmptiesThePoolsButKeepsThemAndTheirCounters) {
  eng::GameObject* tile = pooler_->Spawn(ResType::effect, "1005", {});
  // The Ref turns false once the object is destroyed. The raw pointer would not show that and must
  // not be used after the reset.
  eng::Ref<eng::GameObject> old(tile);
  pooler_->Reset();
  const std::shared_ptr<ObjectPool> pool = Pool("effect_1005");
  ASSERT_TRUE(pool);
  EXPECT_TRUE(pool->Items.empty());
  EXPECT_TRUE(pooler_->Map.empty());
  EXPECT_EQ(pool->Created, 1);
  // The frame lets the destruction take effect before the Ref is tested.
  Step(1);
  EXPECT_FALSE(old) << "pooled objects are destroyed";
  eng::GameObject* fresh = pooler_->Spawn(ResType::effect, "1005", {});
  // The counter goes on from 1 to 2 in the same ObjectPool, so a pointer to a pool taken before
  // later spawns remains good.
  EXPECT_EQ(pool->Created, 2);
  EXPECT_EQ(fresh->parent()->name(), "effect_1005") << "the pool's object is found again";
  EXPECT_EQ(pooler_->Pools.size(), 1u);
}

TEST_F(ObjectPoolerTest, ASceneLoadResetsThePools) {
  // Without this the change of scene would destroy the pooler, and the pointer used below would
  // dangle.
  eng::DontDestroyOnLoad(pooler_->gameObject());
  pooler_->Spawn(ResType::effect, "1005", {});
  // The fixture sets the level to Exception, while the message checked here is an ordinary one.
  GameLog::DebugLevel = EDebugLevel::Debug;
  eng::LogCapture log;
  BootScene("Home");
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "Resetting Object Pools"));
  ASSERT_EQ(ObjectPooler::Instance(), pooler_) << "the kept pooler";
  EXPECT_TRUE(Pool("effect_1005")->Items.empty());
  eng::GameObject* fresh = pooler_->Spawn(ResType::effect, "1005", {});
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->parent()->parent()->name(), "Pooled Objects") << "made again under the root";
}

TEST_F(ObjectPoolerTest, PreSpawnLeavesItsObjectsAwayAndHidden) {
  // The last argument decides whether the objects are left active. With false all four are free
  // for later spawns.
  eng::GameObject* first = pooler_->PreSpawn(ResType::pathItem, "GameRoad", 4, false);
  ASSERT_TRUE(first);
  const std::shared_ptr<ObjectPool> pool = Pool("pathItem_GameRoad");
  ASSERT_EQ(pool->Items.size(), 4u);
  EXPECT_EQ(pool->Items.back()->Object.Get(), first) << "the first one made is at the back";
  for (const auto& item : pool->Items) {
    EXPECT_FALSE(item->Object->activeSelf());
    EXPECT_EQ(item->Object->GetComponent<eng::RectTransform>()->position(), (eng::Vector3{1000, 1000, 1000}));
  }
  // A count of zero has no first object to answer, even when the objects are to be shown.
  EXPECT_EQ(pooler_->PreSpawn(ResType::pathItem, "GameRoad", 0, true), nullptr);
  // The two come from the four hidden ones, so the pool does not grow to six.
  eng::GameObject* shown = pooler_->PreSpawn(ResType::pathItem, "GameRoad", 2, true);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(pool->Items.size(), 4u) << "free objects were taken";
}

TEST_F(ObjectPoolerTest, AMissingTemplateAnswersNoneWithOnePoolAndOneError) {
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pooler_->Spawn(ResType::effect, "9999", {}), nullptr);
  // The failed first try still leaves its pool entry behind. The later tries find that entry,
  // which is why neither the pools nor the errors add up to three.
  EXPECT_EQ(pooler_->Pools.size(), 1u);
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "Object pool entry 'effect_9999' needs a prefab attached"), 1);
}

TEST_F(ObjectPoolerTest, CreatePoolsMakesEachPoolsAmount) {
  pooler_->Spawn(ResType::effect, "1005", {});
  Pool("effect_1005")->AmountToPool = 3;
  pooler_->CreatePools();
  // The one object already there is in use, so the three come on top of it: 1 + 3 = 4.
  EXPECT_EQ(Pool("effect_1005")->Items.size(), 4u);
}

}  // namespace
}  // namespace quor::test

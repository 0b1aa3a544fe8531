/*
 * Checks how a component singleton comes into being: made by Instance on first access, registered
 * by its own creation hook when added by hand, or found in the scene by Instance. In each case
 * Init runs once, and a second component of the same type gives way to the first. The fixture
 * resets the engine around each test, but static counters such as inits survive that reset. The
 * plain Singleton is tested beside it, as its Instance does not call Init.
 */
#include "core/MonoSingleton.h"

#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/kernel/Log.h"

namespace {

class MonoSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset();
    GameLog::DebugLevel = static_cast<EDebugLevel>(0);
  }
  void TearDown() override { eng::Engine::Reset(); }
};

// Each test uses its own manager types: Init runs once per type and process.
struct CountingMgr : MonoSingleton<CountingMgr> {
  ENG_COMPONENT(CountingMgr)
 public:
  // Static, so the count outlives the object: after the destroy and the second creation it must
  // still be 1.
  static inline int inits = 0;
  void Init() override { ++inits; }
};

TEST_F(MonoSingletonTest, FirstAccessCreatesOneNamedObjectAndInitialisesOnce) {
  eng::LogCapture log;
  CountingMgr* a = CountingMgr::Instance();
  CountingMgr* b = CountingMgr::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(CountingMgr::inits, 1);
  // The space at the end belongs to the name; a search by name has to include it.
  EXPECT_EQ(a->gameObject()->name(), "CountingMgr(Singleton) ");
  EXPECT_TRUE(a->gameObject()->keptAcrossScenes());
  EXPECT_EQ(log.Count(eng::LogChannel::Normal, "[DEBUG]--[Singleton] An instance of CountingMgr"), 1);

  // Destroyed, then read again: a new object, and Init does not run a second time.
  eng::DestroyImmediate(a->gameObject());
  CountingMgr* c = CountingMgr::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(eng::Ref<CountingMgr>(c));
  EXPECT_EQ(CountingMgr::inits, 1);
}

struct DuplicatedMgr : MonoSingleton<DuplicatedMgr> {
  ENG_COMPONENT(DuplicatedMgr)
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
};

TEST_F(MonoSingletonTest, ASecondComponentDestroysItselfWithAnErrorAndTheFirstStays) {
  eng::GameObject* scene = eng::GameObject::Create("SceneManagers");
  DuplicatedMgr* first = scene->AddComponent<DuplicatedMgr>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(scene->keptAcrossScenes()) << "the creation hook keeps the first across scene loads";
  eng::LogCapture log;
  eng::GameObject* other = eng::GameObject::Create("Other");
  // The newcomer removes itself while it is being added, so the caller gets null and must not use
  // the result unchecked.
  EXPECT_EQ(other->AddComponent<DuplicatedMgr>(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error,
                           "[ERROR]--Another instance of DuplicatedMgr is already exist! Destroying self..."));
  EXPECT_EQ(DuplicatedMgr::Instance(), first);
  EXPECT_EQ(DuplicatedMgr::inits, 1);
  // A frame passes so that a destruction put off until then would show; the first instance must
  // outlast it.
  eng::Engine::Frame(0.01f);
  EXPECT_EQ(DuplicatedMgr::Instance(), first);
}

struct FoundMgr : MonoSingleton<FoundMgr> {
  ENG_COMPONENT(FoundMgr)
 public:
  // The empty body replaces the base hook, so neither the registration nor the keeping across
  // scenes happens when the component is added.
  void Awake() override {}  // declares its own creation hook, like the own-song manager
  static inline int inits = 0;
  void Init() override { ++inits; }
};

TEST_F(MonoSingletonTest, AnInstanceFoundInTheSceneIsUsedAndInitialisedByInstance) {
  eng::GameObject* placed = eng::GameObject::Create("Placed");
  FoundMgr* mine = placed->AddComponent<FoundMgr>();
  eng::LogCapture log;
  EXPECT_EQ(FoundMgr::Instance(), mine);
  EXPECT_EQ(FoundMgr::inits, 1);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "[Singleton] Using instance already created: Placed"));
  EXPECT_FALSE(placed->keptAcrossScenes()) << "only objects made by Instance are kept";
}

struct OtherMgr : MonoSingleton<OtherMgr> {
  ENG_COMPONENT(OtherMgr)
};

struct ReentrantMgr : MonoSingleton<ReentrantMgr> {
  ENG_COMPONENT(ReentrantMgr)
 public:
  ReentrantMgr* seenSelf = nullptr;
  OtherMgr* seenOther = nullptr;
  void Init() override {
    // Runs while Init is still in progress: the nested call has to return this same object.
    seenSelf = ReentrantMgr::Instance();
    seenOther = OtherMgr::Instance();
  }
};

TEST_F(MonoSingletonTest, InitMayReadInstancesOfItsOwnAndOtherTypes) {
  eng::LogCapture quiet;
  ReentrantMgr* mgr = ReentrantMgr::Instance();
  EXPECT_EQ(mgr->seenSelf, mgr);
  EXPECT_EQ(mgr->seenOther, OtherMgr::Instance());
  EXPECT_NE(mgr->seenOther, nullptr);
}

struct PlainMgr : Singleton<PlainMgr> {
  int inits = 0;
  void Init() override { ++inits; }
};

TEST_F(MonoSingletonTest, PlainSingletonIsMadeOnceAndNeverInitialisedByInstance) {
  PlainMgr* a = PlainMgr::Instance();
  EXPECT_EQ(a, PlainMgr::Instance());
  EXPECT_EQ(a->inits, 0);
}

}  // namespace

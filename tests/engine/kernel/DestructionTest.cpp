/*
 * Checks how game objects and components die, and how the object tree behaves around it: scene
 * loads, lookups by name or path, and reparenting. Deferred destruction is requested first and
 * carried out by Engine::Frame, while the immediate kind makes handles null at once but keeps the
 * memory until that frame ends. Tests therefore hold a Ref to what should die, run a frame, and
 * look at the Ref. Hook order is read from the shared Journal, so tests that use it clear it
 * first.
 */
#include <gmock/gmock.h>

#include "KernelFixture.h"
#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

class Destruction : public KernelTest {};

// A handler that closes its own window and carries on using its members.
class ClosesItself : public Component {
  ENG_COMPONENT(ClosesItself)
 public:
  int afterDestroy = 0;
  std::string label = "still here";
  void Update() override {
    // Only requests the destruction. The object outlives this call, so the handler can go on using
    // its members.
    Destroy(gameObject());
    afterDestroy = static_cast<int>(label.size());  // members stay valid until the frame ends
  }
};

TEST_F(Destruction, HandlerDestroyingItsOwnObjectCarriesOnUntilTheFrameEnds) {
  GameObject* go = GameObject::Create("wnd");
  Ref<ClosesItself> ref(go->AddComponent<ClosesItself>());
  Ref<GameObject> obj(go);
  Engine::Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);
  // "wnd" was the sole root, so its death must also take it off the root list.
  EXPECT_TRUE(Engine::Roots().empty());
}

TEST_F(Destruction, HandlesGoNullForObjectsChildrenAndComponents) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Recorder> comp(child->AddComponent<Recorder>());
  // A handle converted to the base type follows the same component and must go null along with it.
  Ref<Component> asBase = comp;
  EXPECT_TRUE(childRef && comp && asBase);

  DestroyImmediate(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(asBase);
  // The two objects were created back to back, so their ids differ by one. Reading them after the
  // destruction also touches both objects' memory.
  EXPECT_EQ(parent->GetInstanceID() + 1, child->GetInstanceID()) << "memory stays until the frame ends";
  Engine::Frame(0.01f);
  EXPECT_FALSE(childRef);
}

TEST_F(Destruction, InstanceIdsAreNeverReused) {
  std::vector<uint64_t> ids;
  for (int i = 0; i < 5; ++i) {
    GameObject* g = GameObject::Create("x");
    ids.push_back(g->GetInstanceID());
    DestroyImmediate(g);
    // Lets the destroyed object's memory go before the next Create, so a recycled address would
    // show up if ids depended on it.
    Engine::Frame(0.01f);
  }
  // std::unique drops only neighbouring duplicates, so the ids have to be sorted first.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

// Destroys itself in its own creation hook.
class SelfDestructsInAwake : public Component {
  ENG_COMPONENT(SelfDestructsInAwake)
 public:
  // Static because the instance is already destroyed when the test reads the count.
  static inline int destroyed = 0;
  void Awake() override {
    DestroyImmediate(this);
    Journal().push_back("after");  // still on the stack: must not have been freed
  }
  void OnDestroy() override { ++destroyed; }
};

TEST_F(Destruction, ComponentDestroyingItselfInAwakeIsFreedAfterTheAddReturns) {
  Journal().clear();
  GameObject* go = GameObject::Create("x");
  // The component died inside its own Awake, so the add answers null. Code that adds a component
  // whose Awake may destroy it must check the result.
  EXPECT_EQ(go->AddComponent<SelfDestructsInAwake>(), nullptr);
  EXPECT_EQ(SelfDestructsInAwake::destroyed, 1);
  EXPECT_EQ(go->GetComponent<SelfDestructsInAwake>(), nullptr);
  EXPECT_EQ(Journal().back(), "after");
  Engine::Frame(0.01f);
}

TEST_F(Destruction, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("x");
  Journal().clear();
  auto* r = go->AddComponent<Recorder>("r");
  // Deferred: lookups stop finding the component at once, while its OnDestroy is checked after the
  // frame.
  Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
  Engine::Frame(0.01f);
  EXPECT_EQ(Journal().back(), "r.OnDestroy");
  EXPECT_TRUE(Ref<GameObject>(go));
  EXPECT_TRUE(go->components().empty());
}

// A chain: destroying one object in OnDestroy of another is handled in the same frame.
class DestroysOtherOnDestroy : public Component {
  ENG_COMPONENT(DestroysOtherOnDestroy)
 public:
  Ref<GameObject> other;
  void OnDestroy() override { Destroy(other.Get()); }
};

TEST_F(Destruction, DestructionQueuedByOnDestroyRunsInTheSameFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<DestroysOtherOnDestroy>()->other = b;
  Ref<GameObject> bRef(b);
  Destroy(a);
  // One frame must do both: destroying a runs its OnDestroy, which requests b's destruction while
  // the frame is already destroying objects.
  Engine::Frame(0.01f);
  EXPECT_FALSE(bRef);
}

TEST_F(Destruction, SceneLoadKeepsMarkedRootsOnly) {
  SceneManager::Register("one", [] { GameObject::Create("sceneThing"); });
  GameObject* kept = GameObject::Create("kept");
  GameObject* child = GameObject::Create("child", kept);
  DontDestroyOnLoad(child);  // marks the root
  Ref<GameObject> loose(GameObject::Create("loose"));
  std::vector<std::string> loaded;
  SceneManager::AddSceneLoadedListener([&](const std::string& n) { loaded.push_back(n); });

  auto op = SceneManager::LoadSceneAsync("one");
  ASSERT_TRUE(op);
  std::vector<float> progress;
  // The cap of ten frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 10 && !op->isDone(); ++i) {
    Engine::Frame(0.016f);
    progress.push_back(op->progress());
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(loose);
  EXPECT_TRUE(Ref<GameObject>(kept));
  EXPECT_NE(Engine::Find("sceneThing"), nullptr);
  EXPECT_EQ(loaded, std::vector<std::string>{"one"});
  EXPECT_EQ(SceneManager::activeSceneName(), "one");

  LogCapture log;
  EXPECT_EQ(SceneManager::LoadSceneAsync("missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "missing"));
}

TEST_F(Destruction, FindSeesActiveObjectsAndRelativeFindSeesInactiveOnes) {
  GameObject* root = GameObject::Create("UIRoot");
  GameObject* main = GameObject::Create("Main", root);
  GameObject* safe = GameObject::Create("SafeArea", main);
  main->SetActive(false);
  // A relative path starts below the object it is called on, so "UIRoot" is not part of it.
  EXPECT_EQ(root->Find("Main/SafeArea"), safe);
  EXPECT_EQ(root->Find("Main/Nope"), nullptr);
  // SafeArea is active itself but sits under the inactive Main, which is enough to hide it from
  // the global search.
  EXPECT_EQ(Engine::Find("SafeArea"), nullptr);
  main->SetActive(true);
  EXPECT_EQ(Engine::Find("SafeArea"), safe);
  EXPECT_EQ(Engine::Find("UIRoot/Main/SafeArea"), safe);
  EXPECT_EQ(safe->Path(), "UIRoot/Main/SafeArea");
}

TEST_F(Destruction, ReparentingMovesChildrenAndRefusesCycles) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  GameObject* c = GameObject::Create("c");
  c->SetParent(b);
  EXPECT_EQ(a->Find("b/c"), c);
  LogCapture log;
  // The chain is a > b > c by now, so putting a under c would close a loop. The call is refused
  // and a stays a root.
  a->SetParent(c);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "descendant"));
  c->SetParent(nullptr);
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(b->childCount(), 0u);
}

}  // namespace
}  // namespace eng::test

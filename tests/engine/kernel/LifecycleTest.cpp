/*
 * Checks when component hooks run and how frame deltas turn into game time and fixed steps. Most
 * tests build objects, clear the shared journal to drop the setup hooks, run one frame or switch
 * something, and compare the exact sequence of entries. The time tests read counters and the clock
 * instead. Frame lengths are chosen on purpose, since the delta decides whether FixedUpdate
 * appears in a frame at all.
 */
#include <gmock/gmock.h>

#include "KernelFixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public KernelTest {
 protected:
  // The list outlives a test, so it is cleared here, and after the base reset so that anything
  // written during the reset goes too.
  void SetUp() override {
    KernelTest::SetUp();
    Journal().clear();
  }
};

TEST_F(Lifecycle, HooksRunInEngineOrderFromCreationToDestruction) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable"));
  Journal().clear();

  // 0.02 is long enough for one fixed step. The 0.01 frame further down is not, which is why
  // FixedUpdate is missing from its list.
  Engine::Frame(0.02f);
  EXPECT_THAT(Journal(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
  Journal().clear();

  Destroy(go);
  EXPECT_TRUE(Journal().empty()) << "Destroy waits for the end of the frame";
  Engine::Frame(0.01f);
  EXPECT_THAT(Journal(), ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivationAndAncestorsDisableChildren) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("c.Awake", "c.OnEnable"));
  Journal().clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("c.OnDisable", "c.OnEnable")) << "Awake runs once";
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesButKeepsItsPlace) {
  GameObject* go = GameObject::Create("a");
  auto* first = go->AddComponent<Recorder>("1");
  go->AddComponent<Recorder>("2");
  // Uses up Start, so the later lists hold only what the enable switch causes. At 0.001 a frame,
  // no fixed step comes due in this test.
  Engine::Frame(0.001f);
  Journal().clear();

  first->SetEnabled(false);
  Engine::Frame(0.001f);
  EXPECT_THAT(Journal(), ElementsAre("1.OnDisable", "2.Update", "2.LateUpdate"));
  Journal().clear();

  // OnEnable runs again but Start does not, because Start already ran in the first frame.
  first->SetEnabled(true);
  Engine::Frame(0.001f);
  EXPECT_THAT(Journal(), ElementsAre("1.OnEnable", "2.Update", "1.Update", "2.LateUpdate", "1.LateUpdate"))
      << "re-enabled components update in activation order";
}

TEST_F(Lifecycle, FocusAndPauseReachEnabledComponents) {
  GameObject::Create("on")->AddComponent<Recorder>("on");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>("off");
  off->SetActive(false);
  Journal().clear();
  Engine::SendApplicationFocus(false);
  Engine::SendApplicationPause(true);
  EXPECT_THAT(Journal(), ElementsAre("on.Focus0", "on.Pause1"));
}

// Frame phases and hooks interleave in one fixed order.
TEST_F(Lifecycle, FramePhasesRunInOrder) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  for (auto [phase, name] : {std::pair{FramePhase::Input, "input"}, {FramePhase::Tweens, "tweens"},
                             {FramePhase::Draw, "draw"}})
    Engine::AddPhaseHook(phase, [n = std::string(name)] { Journal().push_back(n); });
  // Awake and OnEnable were recorded inside AddComponent, so they are dropped before the frame
  // under test.
  Journal().clear();
  Engine::Frame(0.02f);
  EXPECT_THAT(Journal(),
              ElementsAre("input", "a.Start", "a.FixedUpdate", "a.Update", "tweens", "a.LateUpdate", "draw"));
}

struct Counter : Component {
  ENG_COMPONENT(Counter)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Steps come from accumulated scaled time: ten frames of 0.01 make 0.1, which is five steps of
// 0.02. The last case would owe 50 steps for its one second and must stop at the cap.
TEST_F(Lifecycle, FixedStepsFollowGameTimeWithCappedCatchUp) {
  Counter* c = nullptr;
  struct Case {
    float scale;
    float delta;
    int frames;
    int expected;
  };
  const Case cases[] = {
      {1, 0.02f, 10, 10},  // one step a frame
      {1, 0.01f, 10, 5},   // every other frame
      {0, 0.02f, 10, 0},   // paused game time takes no steps
      {2, 0.02f, 5, 10},   // double speed, two a frame
      {1, 1.0f, 1, Time::kMaxFixedStepsPerFrame},
  };
  for (const Case& k : cases) {
    // Each case needs a new clock, or time left over from the previous one could add a step.
    Engine::Reset();
    c = GameObject::Create("a")->AddComponent<Counter>();
    Time::SetTimeScale(k.scale);
    for (int i = 0; i < k.frames; ++i) Engine::Frame(k.delta);
    EXPECT_EQ(c->steps, k.expected) << "scale " << k.scale << " delta " << k.delta;
  }
}

// The first frame adds 0.25 * 0.5 = 0.125 to game time and the second adds nothing, while real
// time reaches 0.5.
TEST_F(Lifecycle, TimeIsScaledExceptUnscaledDelta) {
  Time::SetTimeScale(0.5f);
  Engine::Frame(0.25f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  Time::SetTimeScale(0);
  Engine::Frame(0.25f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_DOUBLE_EQ(Time::time(), 0.125);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.5);
  EXPECT_EQ(Time::frameCount(), 2);
}

}  // namespace
}  // namespace eng::test

/*
 * Steps the engine through the headless backend and checks what components, the input state and
 * audio see in a given frame. A scripted timeline is handed to Play, Step or RunUntil then runs
 * frames of a set delta, and probe components record what reaches them. Engine, scene and input
 * state is shared by the whole process, so the tests reset it around themselves. The last tests
 * swap real time for a fake clock to see when the backend waits.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Time.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/PendingWork.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// Shared by the probes and the tests, since a component has no other link to the test body; Fresh
// empties it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Runs a callback in its Update and notes the application events it receives.
struct Probe : Component {
  ENG_COMPONENT(Probe)
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    // Written before onUpdate runs, so entries made by the callback follow their frame's own line.
    Journal().push_back("Update" + std::to_string(Time::frameCount()));
    if (onUpdate) onUpdate();
  }
  void OnApplicationFocus(bool f) override { Journal().push_back(f ? "Focus1" : "Focus0"); }
  void OnApplicationPause(bool p) override { Journal().push_back(p ? "Pause1" : "Pause0"); }
};

class HeadlessBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  // Runs before and after each test of the fixture, and also inside some, where frameCount has to
  // start again from zero.
  static void Fresh() {
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    Journal().clear();
  }
  static Probe* AddProbe() { return GameObject::Create("probe")->AddComponent<Probe>(); }
};

TEST_F(HeadlessBackendTest, TimelineEventsReachTheFrameWhoseSpanHoldsThem) {
  struct Case {
    double time;
    int64_t frame;  // 60 frames a second: frame n spans [(n-1)/60, n/60)
  };
  // 0.21 s * 60 = 12.6, inside frame 13. A time on a boundary belongs to the later frame: 0.5 s is
  // the end of frame 30, so it reaches frame 31.
  for (const Case& c : {Case{0, 1}, Case{1.0 / 60, 2}, Case{0.21, 13}, Case{0.5, 31}, Case{1.0, 61}}) {
    Fresh();
    HeadlessBackend backend;
    backend.Play(InputTimeline().Down(c.time, 0, {10, 20}));
    ASSERT_TRUE(backend.RunUntil([] { return Input::touchCount() > 0; }, 100)) << c.time;
    EXPECT_EQ(backend.framesRun(), c.frame) << "event at " << c.time << " s";
    EXPECT_EQ(Time::frameCount(), c.frame);
  }
}

TEST_F(HeadlessBackendTest, TimelinesCountFromWhenTheyStartPlaying) {
  HeadlessBackend backend;
  backend.Step(10);
  // The timeline's zero is the end of frame 10. Its event falls on the boundary after 6 more
  // frames, so frame 17 is the first to hold it.
  backend.Play(InputTimeline().Down(0.1, 2, {5, 5}));  // 6 frames on
  EXPECT_TRUE(backend.RunUntil([] { return Input::touchCount() > 0; }, 100));
  EXPECT_EQ(backend.framesRun(), 17);
}

TEST_F(HeadlessBackendTest, ComponentsSeeAScriptedDragInTheFramesItHappens) {
  std::vector<std::string> seen;
  AddProbe()->onUpdate = [&] {
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      // Indexed by the phase's integer value, so the order must match TouchPhase.
      const char* phase[] = {"began", "moved", "stationary", "ended", "canceled"};
      // A resting finger would otherwise add an entry in each frame it is held.
      if (t.phase == TouchPhase::Stationary) continue;
      seen.push_back(std::to_string(Time::frameCount()) + " " + std::to_string(t.fingerId) + " " +
                     phase[static_cast<int>(t.phase)] + " " + std::to_string(static_cast<int>(t.position.y)));
    }
  };
  HeadlessBackend backend(0.25f);
  // With 0.25 s frames, 0.25 falls in frame 2, 0.5 in frame 3, and both 1.0 and 1.1 in frame 5.
  backend.Play(InputTimeline()
                   .Down(0.25, 0, {540, 100})
                   .Move(0.5, 0, {540, 400})
                   .Down(0.5, 1, {100, 900})
                   .Up(1.0, 0)
                   .Cancel(1.1, 1));
  backend.Step(6);
  // Up and Cancel carry no position, so the touch ends at its last known one: 400 and 900.
  EXPECT_THAT(seen, ElementsAre("2 0 began 100", "3 0 moved 400", "3 1 began 900", "5 0 ended 400",
                                "5 1 canceled 900"));
  EXPECT_EQ(backend.pendingEvents(), 0u);
}

TEST_F(HeadlessBackendTest, RunUntilAnswersWhetherThePredicateHeldWithinTheLimit) {
  HeadlessBackend backend;
  EXPECT_TRUE(backend.RunUntil([] { return true; }, 0)) << "a predicate that already holds runs no frame";
  EXPECT_EQ(backend.framesRun(), 0);

  EXPECT_TRUE(backend.RunUntil([] { return Time::frameCount() == 7; }, 100));
  EXPECT_EQ(backend.framesRun(), 7) << "stops at the first frame where it holds";

  EXPECT_FALSE(backend.RunUntil([] { return false; }, 25));
  EXPECT_EQ(backend.framesRun(), 32) << "runs exactly the limit";
}

TEST_F(HeadlessBackendTest, QuittingEndsEveryRunLoop) {
  AddProbe()->onUpdate = [] {
    if (Time::frameCount() == 5) Application::Quit();
  };
  HeadlessBackend backend;
  EXPECT_EQ(backend.Run(), 5) << "no frame limit: runs until the game quits";
  // The quit state outlasts the loop that met it: later calls run no frame until the engine is
  // reset.
  EXPECT_EQ(backend.Step(3), 0);
  EXPECT_FALSE(backend.RunUntil([] { return false; }, 10));
  EXPECT_EQ(backend.framesRun(), 5);

  Engine::Reset();
  EXPECT_EQ(backend.Run(4), 4) << "a frame limit ends it too";
}

TEST_F(HeadlessBackendTest, FocusAndPauseReachComponentsAtOnceOrOnTheirFrame) {
  AddProbe();
  HeadlessBackend backend(0.25f);
  backend.SendFocus(false);
  EXPECT_FALSE(Application::isFocused());
  backend.SendFocus(true);
  // 0.5 s lands in frame 3 and 0.75 s in frame 4. Events arrive before that frame's Update, and
  // two at the same time keep the order they were added in.
  backend.Play(InputTimeline().Pause(0.5, true).Pause(0.75, false).Focus(0.75, false));
  backend.Step(4);
  EXPECT_THAT(Journal(), ElementsAre("Focus0", "Focus1", "Update1", "Update2", "Pause1", "Update3", "Pause0",
                                     "Focus0", "Update4"));
  EXPECT_FALSE(Application::isPaused());
  EXPECT_FALSE(Application::isFocused());
}

TEST_F(HeadlessBackendTest, FixedDeltaGivesExactClocks) {
  float deltaSeen = -1;
  AddProbe()->onUpdate = [&] { deltaSeen = Time::deltaTime(); };
  // 0.25 is exact in binary, so the sums below can be compared for equality.
  HeadlessBackend backend(0.25f);
  backend.Step(8);
  EXPECT_EQ(Time::frameCount(), 8);
  EXPECT_EQ(Time::time(), 2.0);
  EXPECT_EQ(Time::unscaledTime(), 2.0);
  EXPECT_EQ(deltaSeen, 0.25f);

  Time::SetTimeScale(0.5f);
  backend.Step(4);
  EXPECT_EQ(deltaSeen, 0.125f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
  // 8 frames of 0.25 plus 4 of 0.125 make 2.5 s of game time, against 3.0 s unscaled.
  EXPECT_EQ(Time::time(), 2.5);
  EXPECT_EQ(Time::unscaledTime(), 3.0);
  EXPECT_EQ(backend.clock(), 3.0);

  Fresh();
  HeadlessBackend sixty;
  sixty.Step(600);
  EXPECT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
  EXPECT_EQ(Time::unscaledTime(), sixty.clock()) << "the backend's clock is the engine's real time";
  // 1 / 60 is not exact as a float, so 600 frames come only near 10 s.
  EXPECT_NEAR(sixty.clock(), 10.0, 1e-5);
}

TEST_F(HeadlessBackendTest, AudioAdvancesByTheUnscaledDeltaBeforeTheFrame) {
  double audioClock = 0;
  std::vector<double> seenInUpdate;
  // Seeing 0.5 in the first Update, not 0, shows that audio moved before the frame ran.
  AddProbe()->onUpdate = [&] { seenInUpdate.push_back(audioClock); };
  HeadlessBackend backend(0.5f);
  backend.SetAudioAdvance([&](double delta) { audioClock += delta; });
  Time::SetTimeScale(0);
  backend.Step(3);
  EXPECT_THAT(seenInUpdate, ElementsAre(0.5, 1.0, 1.5)) << "sound plays on while game time stands still";
}

TEST_F(HeadlessBackendTest, RefusesANegativeDelta) {
  LogCapture log;
  HeadlessBackend backend(-1);
  EXPECT_EQ(backend.delta(), HeadlessBackend::kDefaultDelta);
  // Zero is accepted, unlike a negative delta, and makes a frame that takes no time.
  backend.SetDelta(0);
  backend.Play(InputTimeline().Down(0, 0, {1, 1}));
  backend.Step(1);
  EXPECT_EQ(Input::touchCount(), 1) << "an event at 0 is seen even while the clock stands still";
  EXPECT_TRUE(log.Contains(LogChannel::Error, "frame delta"));
}

}  // namespace
}  // namespace eng::test

namespace eng {
namespace {

TEST(HeadlessAudio, MusicPositionFollowsRealFrameTimeNotTheTimeScale) {
  Engine::Reset();
  // Four seconds of stereo, two samples per frame, so the clip cannot end during the test.
  auto clip = AudioClip::FromSamples("tone", std::vector<float>(Mixer::kOutputRate * 4 * 2, 0.1f), 2,
                                     Mixer::kOutputRate);
  AudioSource source;
  source.SetClip(clip);
  source.Play();
  // 1 / 64 is exact in binary, so 64 frames are exactly one second.
  HeadlessBackend backend(1.0f / 64);
  Time::SetTimeScale(0);  // the pause page stops game time; audio is paused explicitly, not by scale
  backend.Step(64);
  EXPECT_NEAR(source.time(), 1.0, 1.0 / Mixer::kOutputRate);
  source.Pause();
  backend.Step(64);
  EXPECT_NEAR(source.time(), 1.0, 1.0 / Mixer::kOutputRate);
  source.Stop();
  Engine::Reset();
}

using ::testing::ElementsAre;

// A fake real clock: waits move it to the wake time and are noted in seconds since its start.
struct FakeRealClock {
  HeadlessBackend::RealTime now{};  // the clock's epoch
  std::vector<double> waits;
  void Install(HeadlessBackend& backend) {
    // Both callbacks hold this object's address, so it must stay in place while the backend is
    // being stepped.
    backend.SetRealClock([this] { return now; },
                         [this](HeadlessBackend::RealTime wake) {
                           waits.push_back(std::chrono::duration<double>(wake - HeadlessBackend::RealTime{}).count());
                           // Jumps to the wake time instead of sleeping, so the test itself takes
                           // no real time.
                           now = wake;
                         });
  }
};

TEST(HeadlessPacing, FramesKeepToRealTimeOnlyWhileOutsideWorkIsPending) {
  bool pending = false;
  // Reads the flag by reference, which lets the test switch pending work on and off between steps.
  PendingWorkSource source([&pending] { return pending; });
  HeadlessBackend backend(0.25f);
  FakeRealClock real;
  real.Install(backend);

  backend.Step(4);
  EXPECT_TRUE(real.waits.empty()) << "nothing pending: frames run at once";

  pending = true;
  backend.Step(3);  // the first paced frame anchors; the next two wait a delta each
  EXPECT_THAT(real.waits, ElementsAre(0.25, 0.5));

  // The clock goes from 0.5 to 0.9 s. Frames are due at 0.75 and 1.0 counted from the anchor, not
  // from the previous frame, so the first runs at once and the second waits until 1.0.
  real.now += std::chrono::milliseconds(400);  // a slow frame: the next one only catches up
  backend.Step(1);
  EXPECT_THAT(real.waits, ElementsAre(0.25, 0.5)) << "0.9 s of real time already covers 0.75 s of frames";
  backend.Step(1);
  EXPECT_THAT(real.waits, ElementsAre(0.25, 0.5, 1.0));

  pending = false;
  backend.Step(5);
  EXPECT_EQ(real.waits.size(), 3u);

  pending = true;
  backend.SetPaced(false);
  backend.Step(5);
  EXPECT_EQ(real.waits.size(), 3u) << "a test that turned pacing off runs ahead";
}

TEST(HeadlessPacing, AnUnregisteredSourceNoLongerPaces) {
  HeadlessBackend backend(0.5f);
  FakeRealClock real;
  real.Install(backend);
  {
    // Registered for the length of this block. Its two frames anchor and then wait once; the three
    // after it add no wait.
    PendingWorkSource source([] { return true; });
    backend.Step(2);
  }
  backend.Step(3);
  EXPECT_THAT(real.waits, ElementsAre(0.5));
}

}  // namespace
}  // namespace eng

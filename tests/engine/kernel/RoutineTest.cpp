/*
 * Checks coroutine routines that run on a host component: when they resume, what they wait for and
 * what ends them. StartRoutine runs the body up to its first wait, and frames then drive the rest.
 * Results come back through references to locals of the test, or through the returned handle when
 * only the running state matters.
 */
#include <gmock/gmock.h>

#include "KernelFixture.h"
#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

class Routines : public KernelTest {};

struct Host : Component {
  ENG_COMPONENT(Host)
};

// The coroutine keeps the references, not copies, so the caller's variables must still exist
// whenever it resumes.
Routine WaitThenMark(float seconds, int& marks, int64_t& atFrame) {
  co_await WaitSeconds(seconds);
  ++marks;
  atFrame = Time::frameCount();
}

TEST_F(Routines, ScaledWaitFollowsTheTimeScale) {
  struct Case {
    float scale;
    int frames;
    int marks;
  };
  // With 1/64 s frames, 63 frames reach 63/64 s and fall short, and the 64th makes exactly 1. At
  // scale 2, 32 frames are enough; at scale 0 the wait never ends.
  for (const Case& k : {Case{1, 63, 0}, Case{1, 64, 1}, Case{0, 500, 0}, Case{2, 32, 1}}) {
    Engine::Reset();
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(k.scale);
    int marks = 0;
    int64_t at = 0;
    host->StartRoutine(WaitThenMark(1.0f, marks, at));
    Frames(k.frames);  // 1/64 s a frame
    EXPECT_EQ(marks, k.marks) << "scale " << k.scale << " frames " << k.frames;
  }
}

TEST_F(Routines, RealTimeWaitIgnoresTimeScaleZero) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Time::SetTimeScale(0);
  bool done = false;
  // State is passed as a parameter, not captured: the lambda object dies at the end of this
  // statement, while the coroutine and its parameters live on.
  host->StartRoutine([](bool& d) -> Routine {
    co_await WaitRealSeconds(0.5f);
    d = true;
  }(done));
  // 31 frames make 31/64 s, just under the half second; one more reaches it exactly.
  Frames(31);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(Routines, RunsAtOnceToFirstWaitThenOncePerFrame) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<int64_t> frames;
  host->StartRoutine([](std::vector<int64_t>& f) -> Routine {
    for (int i = 0; i < 3; ++i) {
      f.push_back(Time::frameCount());
      co_await NextFrame();
    }
  }(frames));
  // Frame 0 is recorded inside StartRoutine, before any frame has run.
  EXPECT_EQ(frames, std::vector<int64_t>{0});
  // The third frame only resumes the last wait and leaves the loop, so no 3 is recorded.
  Frames(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await NextFrame();
  log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log, bool& flag) {
  co_await Inner(log);
  log.push_back("after inner");
  co_await WaitUntil([&flag] { return flag; });
  log.push_back("after flag");
}

TEST_F(Routines, AwaitingARoutineAndAConditionResumeInOrder) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  bool flag = false;
  host->StartRoutine(Outer(log, flag));
  // More frames than the inner routine needs, to show that the outer one stays parked while the
  // flag is false.
  Frames(5);
  EXPECT_THAT(log, ::testing::ElementsAre("inner start", "inner end", "after inner"));
  flag = true;
  Frames(1);
  EXPECT_EQ(log.back(), "after flag");
}

TEST_F(Routines, StopWhenTheHostIsDisabledOrDestroyed) {
  for (bool destroy : {false, true}) {
    Engine::Reset();
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int ticks = 0;
    RoutineHandle h = host->StartRoutine([](int& t) -> Routine {
      for (;;) {
        ++t;
        co_await NextFrame();
      }
    }(ticks));
    // One tick at the start and one in each of two frames make 3. A routine that kept running
    // through the next three frames would reach 6, so the limit of 4 catches it.
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    if (destroy)
      Destroy(host->gameObject());
    else
      host->gameObject()->SetActive(false);
    Frames(3);
    // Only the handle is asked here, because in the destroy case the host is gone by now.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_LE(ticks, 4);
  }
}

TEST_F(Routines, AnExceptionEndsOnlyItsRoutineAndIsLogged) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  LogCapture log;
  RoutineHandle bad = host->StartRoutine([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("broken step");
  }());
  int ticks = 0;
  RoutineHandle good = host->StartRoutine([](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  Frames(3);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "broken step"));
}

TEST_F(Routines, InactiveHostRefusesToStartWithAnError) {
  GameObject* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  go->SetActive(false);
  LogCapture log;
  bool ran = false;
  RoutineHandle h = host->StartRoutine([](bool& r) -> Routine {
    r = true;
    co_return;
  }(ran));
  // The body has no wait, so it would have set the flag at once if it had been started at all.
  EXPECT_FALSE(ran);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "inactive"));
}

}  // namespace
}  // namespace eng::test

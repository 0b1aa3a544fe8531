/*
 * Exercises the fixture on a live engine. A watcher component in a tiny scene logs the pointer
 * edges it sees, and the tests compare their frames with those the fixture promises. Two tests
 * work differently: one provokes a failure and captures it, the other drives two sessions by hand
 * so that leftovers of the first would show in the second.
 */
#include "tests/harness/GameHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <fstream>

#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Time.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;

// Counts its updates and notes the pointer events it sees into the fixture's log.
struct Watcher : eng::Component {
  ENG_COMPONENT(Watcher)
 public:
  explicit Watcher(EventLog& log) : log_(log) {}
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    const eng::Vector2 at = eng::Input::mousePosition();
    const std::string where =
        std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    if (eng::Input::GetMouseButtonDown(0)) log_.Add("down", where);
    if (eng::Input::GetMouseButtonUp(0)) log_.Add("up", where);
  }

 private:
  // Borrowed from the fixture, which must outlive the component; tear-down resets the engine while
  // the fixture's members still exist.
  EventLog& log_;
};

class GameHarnessTest : public GameHarness {
 protected:
  // Loading wakes the objects at once, so the watcher is found here before any frame has run and
  // its count is still 0.
  Watcher* BootWatcher() {
    BootScene("Watch", [this] { eng::GameObject::Create("GameMain")->AddComponent<Watcher>(events()); });
    return eng::Engine::FindObjectOfType<Watcher>();
  }
};

TEST_F(GameHarnessTest, GivesEachTestItsOwnPersistentFolderAndTheRepositoryContent) {
  ASSERT_FALSE(persistentPath().empty());
  EXPECT_EQ(eng::Application::persistentDataPath(), persistentPath());
  EXPECT_TRUE(std::filesystem::is_directory(persistentPath()));
  EXPECT_TRUE(std::filesystem::is_empty(persistentPath()));
  EXPECT_EQ(eng::Application::contentPath(), SourceDir() / "content");
  EXPECT_TRUE(std::filesystem::exists(SourceDir() / "engine" / "kernel" / "Engine.h")) << SourceDir();
}

TEST_F(GameHarnessTest, RunUntilStopsWhenThePredicateHoldsOrAtTheLimit) {
  Watcher* watcher = BootWatcher();
  ASSERT_NE(watcher, nullptr);
  // The watcher updates once per frame, so a count of 10 is reached in frame 10; the 50 frames of
  // the next call then end at 60.
  EXPECT_TRUE(RunUntil([&] { return watcher->updates == 10; }));
  EXPECT_EQ(eng::Time::frameCount(), 10);
  EXPECT_FALSE(RunUntil([] { return false; }, 50));
  EXPECT_EQ(eng::Time::frameCount(), 60);
  EXPECT_NEAR(eng::Time::realtimeSinceStartup(), 1.0, 1e-5) << "60 frames at the default 1/60 s";
}

TEST_F(GameHarnessTest, TapsAndHoldsReachTheGameAtTheirFrames) {
  BootWatcher();
  Step(5);
  TapAt(540, 300);
  Step(2);
  HoldAt(100, 1800, 0.5, 0);
  // The hold starts after frame 7, so it presses in frame 8, and 0.5 s at 1/60 s per frame
  // releases it 30 frames later. These 40 frames run to frame 47, past the release.
  Step(40);
  ASSERT_THAT(events().Names(), ElementsAre("down", "up", "down", "up"));
  const auto& e = events().entries();
  EXPECT_EQ(e[0].frame, 6) << "down in the next frame";
  EXPECT_EQ(e[0].detail, "540,300");
  EXPECT_EQ(e[1].frame, 7) << "up in the one after";
  EXPECT_EQ(e[2].frame, 8);
  EXPECT_EQ(e[2].detail, "100,1800");
  EXPECT_EQ(e[3].frame, 38) << "held for 30 frames";
}

TEST_F(GameHarnessTest, StepSecondsRunsWholeFramesOfTheSetDelta) {
  SetDelta(0.25f);
  EXPECT_EQ(StepSeconds(1.0), 4);
  EXPECT_EQ(StepSeconds(0.1), 1);
  // Five frames of 0.25 s, a value binary floating point holds exactly, so the sum can be compared
  // without a tolerance.
  EXPECT_EQ(eng::Time::unscaledTime(), 1.25);
}

TEST_F(GameHarnessTest, UnknownSceneFailsTheTest) {
  eng::LogCapture log;
  ::testing::TestPartResultArray failures;
  bool booted = true;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // The interceptor collects the failure this call adds, so it can be examined below instead of
    // failing this test. Its scope closes before the checks, so their own failures are reported
    // normally.
    booted = BootScene("NoSuchScene");
  }
  EXPECT_FALSE(booted);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_THAT(failures.GetTestPartResult(0).message(),
              ::testing::HasSubstr("scene 'NoSuchScene' is not registered"));
}

// Runs the fixture's own set-up and tear-down by hand, to see what they leave behind.
struct Session : GameHarness {
  using GameHarness::persistentPath;
  using GameHarness::SetUp;
  using GameHarness::Step;
  using GameHarness::TapAt;
  using GameHarness::TearDown;
  // TestBody is pure virtual in the base test class, so a session can't be created without one.
  void TestBody() override {}
};

TEST(GameHarnessLifetime, EachTestStartsFromAFreshEngineAndLeavesNothingBehind) {
  std::filesystem::path folder;
  {
    Session first;
    first.SetUp();
    folder = first.persistentPath();
    std::ofstream(folder / "prefs.sqlite3") << "x";
    eng::GameObject::Create("Leftover");
    eng::Screen::SetResolution(720, 1280);
    eng::Time::SetTimeScale(0);
    first.Step(3);
    first.TapAt(10, 10);
    // One frame delivers the press but not the release due in the next, so the session ends with a
    // finger down and input still to come.
    first.Step(1);
    first.TearDown();
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the persistent folder is removed";

  Session second;
  second.SetUp();
  EXPECT_NE(second.persistentPath(), folder);
  EXPECT_TRUE(eng::Engine::Roots().empty());
  EXPECT_EQ(eng::Time::frameCount(), 0);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(eng::Screen::width(), 1080);
  EXPECT_EQ(eng::Input::touchCount(), 0);
  // Queued input shows only once a frame runs, so the touch count is checked again after a step.
  second.Step(1);
  EXPECT_EQ(eng::Input::touchCount(), 0) << "no input left queued from the previous test";
  second.TearDown();
}

}  // namespace
}  // namespace quor::test

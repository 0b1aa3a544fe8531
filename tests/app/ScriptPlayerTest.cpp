#include "app/quor/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "tests/support/TempFolder.h"

namespace quor {
namespace {

AppScript Script(const std::string& text) {
  ParsedScript parsed = ParseScript(text, "t.txt", {100, 100});
  EXPECT_TRUE(parsed.script) << parsed.error;
  return parsed.script ? std::move(*parsed.script) : AppScript{};
}

eng::RgbaImage OnePixel() {
  return {1, 1, {0, 0, 0, 255}};
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset();
    eng::Input::Reset();
  }
  void TearDown() override {
    eng::Engine::Reset();
    eng::Input::Reset();
  }
};

// Frames of 0.1 s: the frame that spans [0.2, 0.3) is frame 3.
TEST_F(ScriptPlayerTest, CommandsRunInTheFrameTheirTimeFallsIn) {
  test::TempFolder folder;
  const std::filesystem::path shot = folder.path() / "a.png";
  std::vector<int64_t> capturedIn;
  ScriptPlayer player(Script("at 0.25 screenshot " + shot.string() + "\nat 0.5 quit\n"), [&] {
    capturedIn.push_back(eng::Time::frameCount());
    return OnePixel();
  });
  eng::HeadlessBackend backend(0.1f);
  EXPECT_EQ(backend.Run(100), 6);  // quit in the frame spanning [0.5, 0.6)
  EXPECT_EQ(capturedIn, std::vector<int64_t>{3});
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_FALSE(player.failed());
  EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  eng::LogCapture log;
  ScriptPlayer player(Script("at 0 screenshot /nonexistent/dir/a.png\n"), OnePixel);
  eng::HeadlessBackend backend(0.1f);
  backend.Run(1);
  EXPECT_TRUE(player.failed());
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "script line 1: no screenshot written"));
}

TEST_F(ScriptPlayerTest, DeliversInputByTheClockForBackendsWithoutATimeline) {
  ScriptPlayer player(Script("at 0.2 down 3 0.5 0.5\nat 0.4 up 3\n"), OnePixel);
  player.DeliverInput(0.1);
  eng::Input::BeginFrame();
  EXPECT_EQ(eng::Input::touchCount(), 0);
  player.DeliverInput(0.2);
  eng::Input::BeginFrame();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(eng::Input::GetTouch(0).position, eng::Vector2(50, 50));
  EXPECT_FALSE(player.finished());  // the clock has not passed the release yet
  player.DeliverInput(1);
  eng::Input::BeginFrame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
}

}  // namespace
}  // namespace quor

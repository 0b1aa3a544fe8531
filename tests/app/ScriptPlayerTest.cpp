#include "app/quor/ScriptPlayer.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "tests/support/FileText.h"
#include "tests/support/FileSizeLimit.h"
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

// A picture of noise, so that its PNG is far larger than a disk block.
eng::RgbaImage Noise() {
  eng::RgbaImage image{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
  uint32_t state = 12345;
  for (uint8_t& byte : image.pixels) byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  return image;
}

using quor::test::FileSizeLimit;

// A screenshot is written whole at its real place or not at all, and a failure fails the run.
TEST_F(ScriptPlayerTest, AScreenshotIsWrittenWholeOrFailsTheRunLeavingTheOldPicture) {
  struct Case {
    const char* name;
    const char* target;  // under the test folder, or absolute
    bool readOnly;
    rlim_t diskLimit;  // 0: none
    bool written;
  };
  const Case cases[] = {
      {"a plain file", "shot.png", false, 0, true},
      {"a symlinked picture", "link.png", false, 0, true},
      {"a full disk", "shot.png", false, 4096, false},
      {"a full device", "/dev/full", false, 0, false},
      {"a read-only picture", "shot.png", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const std::filesystem::path old = folder.path() / "shot.png";
    std::ofstream(old, std::ios::binary) << "old picture";
    if (c.readOnly) std::filesystem::permissions(old, std::filesystem::perms(0444));
    std::filesystem::create_symlink(old, folder.path() / "link.png");
    const std::filesystem::path target = c.target[0] == '/' ? c.target : folder.path() / c.target;

    eng::LogCapture log;
    ScriptPlayer player(Script("at 0 screenshot " + target.string() + "\n"), Noise);
    {
      std::optional<FileSizeLimit> limit;
      if (c.diskLimit) limit.emplace(c.diskLimit);
      eng::HeadlessBackend backend(0.1f);
      backend.Run(1);
    }
    EXPECT_EQ(player.failed(), !c.written);
    const std::string picture = test::FileText(old);
    if (c.written) {
      EXPECT_EQ(eng::LoadPng(old).width, 256);
      EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.png"));
    } else {
      EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "no screenshot written"));
      EXPECT_EQ(picture, "old picture") << "never a truncated picture";
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
  }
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

#pragma once
// Base fixture of every whole-game test: a fresh engine, a temporary persistent folder, the
// repository's content, the headless backend with a set frame delta, scripted touches and an
// event log.
//
//   class MenuTest : public quor::test::GameHarness {};
//   TEST_F(MenuTest, PlayButtonOpensTheSongList) {
//     BootScene("Boot");
//     TapAt(540, 300);
//     ASSERT_TRUE(RunUntil([] { return eng::Engine::Find("SongList"); }));
//   }
//
// Touch positions are screen pixels with y from the bottom (the screen is 1080 x 1920 unless
// the test changes eng::Screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "tests/harness/EventLog.h"
#include "tests/support/TempFolder.h"

namespace quor::test {

class GameHarness : public ::testing::Test {
 public:
  // One minute of frames at 60 per second.
  static constexpr int kDefaultFrameLimit = 3600;

  // The repository root: $QUOR_SOURCE_DIR (set by ctest), else where this file was built from.
  static std::filesystem::path SourceDir();

 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& persistentPath() const { return folder_->path(); }

  // Loads a registered scene now (its objects wake at once and start in the next frame).
  // False, and a test failure, when it is not registered.
  bool BootScene(const std::string& name);
  // Registers the builder as that scene and loads it.
  void BootScene(const std::string& name, std::function<void()> build);

  eng::HeadlessBackend& backend() { return *backend_; }
  void SetDelta(float seconds) { backend_->SetDelta(seconds); }
  // Fewer frames run when the game quits.
  int Step(int frames = 1) { return backend_->Step(frames); }
  // That much real time in whole frames (rounded), at least one.
  int StepSeconds(double seconds);
  bool RunUntil(const std::function<bool()>& predicate, int frameLimit = kDefaultFrameLimit) {
    return backend_->RunUntil(predicate, frameLimit);
  }

  // A finger goes down in the next frame and comes up in the one after.
  void TapAt(float x, float y, int fingerId = 0);
  // A finger goes down in the next frame and comes up that many seconds later.
  void HoldAt(float x, float y, double seconds, int fingerId = 0);
  // Times count from now.
  void Play(const eng::InputTimeline& timeline) { backend_->Play(timeline); }

  EventLog& events() { return events_; }

 private:
  static void ResetEngine();

  std::optional<TempFolder> folder_;
  std::unique_ptr<eng::HeadlessBackend> backend_;
  EventLog events_;
};

}  // namespace quor::test

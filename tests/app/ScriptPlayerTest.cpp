/*
 * Runs short text scripts through a ScriptPlayer and checks the frame, the side effects and the
 * exit code they end in. A script is parsed, handed to a player, and driven either by a headless
 * backend in 0.1 s frames or by direct DeliverInput calls. Results come back through the player's
 * state, the captured log and counters filled by callbacks. Engine, input and gallery are
 * process-wide, so the fixtures reset or rebuild them, and a player must be alive while its script
 * runs. The second fixture adds a real canvas, so that presses and waits resolve named targets.
 */
#include "app/quor/ScriptPlayer.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/device/Gallery.h"
#include "engine/sdk/MainThreadQueue.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/ui/ui.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace quor {
namespace {

// A parse error is recorded without stopping the test, and an empty script is returned so that the
// missing optional is not dereferenced. The {100, 100} size scales positions: 0.5 0.5 in a script
// becomes (50, 50).
AppScript Script(const std::string& text) {
  ParsedScript parsed = ParseScript(text, "t.txt", {100, 100});
  EXPECT_TRUE(parsed.script) << parsed.error;
  return parsed.script ? std::move(*parsed.script) : AppScript{};
}

// One opaque black pixel is enough wherever a test cares that a capture happened and not what it
// shows.
eng::RgbaImage OnePixel() {
  return {1, 1, {0, 0, 0, 255}};
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  // Frame numbers and touches are global, so a test that started from another's leftovers would
  // count from the wrong frame.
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
  // The capture callback notes the frame number at the moment the player asks for the picture,
  // which is what ties the line's time to a frame.
  ScriptPlayer player(Script("at 0.25 screenshot " + shot.string() + "\nat 0.5 quit\n"), [&] {
    capturedIn.push_back(eng::Time::frameCount());
    return OnePixel();
  });
  eng::HeadlessBackend backend(0.1f);
  // The 100 is a cap. Run returns the number of frames it played, so 6 shows that the quit line
  // ended the run.
  EXPECT_EQ(backend.Run(100), 6);  // quit in the frame spanning [0.5, 0.6)
  EXPECT_EQ(capturedIn, std::vector<int64_t>{3});
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_FALSE(player.failed());
  EXPECT_TRUE(player.finished());
}

// The gallery of a scripted run answers the pick lines, in their frames and in order; a cancelled
// pick answers "". The desktop gallery is back once the run is over.
TEST_F(ScriptPlayerTest, PickLinesAnswerTheGalleryInTheirFrames) {
  std::vector<std::pair<std::string, int64_t>> answers;
  // The callback stores the frame along with the path, so the test can tell an answer given later
  // from one given inside PickImage.
  auto ask = [&answers] {
    return eng::Gallery::Current().PickImage("", "image/*", [&answers](const std::string& path) {
      answers.emplace_back(path, eng::Time::frameCount());
    });
  };
  {
    // The player lives in this inner block because its destruction has to bring the desktop
    // gallery back, which is checked after the block.
    ScriptPlayer player(Script("at 0.15 pick /pictures/bg.png\nat 0.35 pick -\nat 0.5 quit\n"), [] { return OnePixel(); });
    ASSERT_NE(dynamic_cast<eng::ScriptedGallery*>(&eng::Gallery::Current()), nullptr);
    EXPECT_TRUE(ask());
    eng::HeadlessBackend backend(0.1f);
    backend.Run(100);
    // One request was made before the run, so the second pick line found nobody waiting and its
    // answer is still unused.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "/pictures/bg.png");
    // The line at 0.15 falls in frame 2, which spans [0.1, 0.2), so the answer has to arrive in
    // frame 3 or later.
    EXPECT_GT(answers[0].second, 2) << "answered after the line's frame, never inside the request";
    EXPECT_TRUE(ask());  // the cancelled pick was kept for the next request
    // No frames run any more at this point, so the queue that carries the answer is drained by
    // hand.
    eng::MainThreadQueue::Main().Drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].first, "");
  }
  EXPECT_NE(dynamic_cast<eng::DesktopGallery*>(&eng::Gallery::Current()), nullptr);
}

// A line at 0 belongs to the first frame, so a single frame is enough to reach the failed write.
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
  // Unsigned arithmetic wraps by definition, so the sequence is the same on each run. The top 8
  // bits are taken because the low bits of such a generator repeat after short periods and would
  // compress well.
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
    // Whether shot.png should hold the new picture afterwards; it is also the opposite of the
    // expected player.failed().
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
    // The temporary stream closes at the end of the statement, so the old picture is on disk
    // before the player starts.
    std::ofstream(old, std::ios::binary) << "old picture";
    // Renaming a new file over this one would need rights on the folder alone, so the case pins
    // that the picture's own read-only mode is respected.
    if (c.readOnly) std::filesystem::permissions(old, std::filesystem::perms(0444));
    std::filesystem::create_symlink(old, folder.path() / "link.png");
    // A leading slash marks a target outside the test folder. For /dev/full the old picture is not
    // the target and must simply stay as it was.
    const std::filesystem::path target = c.target[0] == '/' ? c.target : folder.path() / c.target;

    eng::LogCapture log;
    ScriptPlayer player(Script("at 0 screenshot " + target.string() + "\n"), Noise);
    {
      // The limit lives for this block alone, so the checks and the next case's files are not
      // subject to it.
      std::optional<FileSizeLimit> limit;
      if (c.diskLimit) limit.emplace(c.diskLimit);
      eng::HeadlessBackend backend(0.1f);
      backend.Run(1);
    }
    EXPECT_EQ(player.failed(), !c.written);
    const std::string picture = test::FileText(old);
    if (c.written) {
      // The symlink case is read through the real file too: a width of 256 there means the noise
      // picture went through the link.
      EXPECT_EQ(eng::LoadPng(old).width, 256);
      // Replacing the link itself with a picture would pass the width check in no case but the
      // plain one, so the link is checked as well.
      EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.png"));
    } else {
      EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "no screenshot written"));
      EXPECT_EQ(picture, "old picture") << "never a truncated picture";
    }
    // Success and failure alike must leave no dot file behind, such as a half-written helper next
    // to the picture.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
  }
}

// Here the caller supplies the clock. Each DeliverInput is followed by BeginFrame, which turns the
// delivered events into the touches that Input reports.
TEST_F(ScriptPlayerTest, DeliversInputByTheClockForBackendsWithoutATimeline) {
  ScriptPlayer player(Script("at 0.2 down 3 0.5 0.5\nat 0.4 up 3\n"), OnePixel);
  player.DeliverInput(0.1);
  eng::Input::BeginFrame();
  EXPECT_EQ(eng::Input::touchCount(), 0);
  // A line is due once the clock reaches its time, so 0.2 delivers the press written at 0.2.
  player.DeliverInput(0.2);
  eng::Input::BeginFrame();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(eng::Input::GetTouch(0).position, eng::Vector2(50, 50));
  EXPECT_FALSE(player.finished());  // the clock has not passed the release yet
  // One large step passes the release at 0.4. The touch can still be read in that frame, with the
  // phase Ended.
  player.DeliverInput(1);
  eng::Input::BeginFrame();
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
}

// Targets named by path or type on a real canvas, pressed through the event system. The default
// screen is the 1080 x 1920 reference, so UI units are pixels.
class ScriptTargetTest : public eng::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Without an event system the touches would reach no button and clicks would stay 0.
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    canvas = MakeCanvas("Main");
    panel = Box("Panel", canvas->gameObject(), {0, 0}, {600, 600})->gameObject();
    button = ImageBox("PlayBtn", panel, {0, 0}, {200, 100})->gameObject()->AddComponent<eng::Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }

  static AppScript Script(const std::string& text) {
    ParsedScript parsed = ParseScript(text, "t.txt", {1080, 1920});
    EXPECT_TRUE(parsed.script) << parsed.error;
    return parsed.script ? std::move(*parsed.script) : AppScript{};
  }


 public:
  // Public because the case lambdas reach these through a ScriptTargetTest&, and a derived test
  // class may not use protected members through a reference to its base.
  eng::Canvas* canvas = nullptr;
  eng::GameObject* panel = nullptr;
  eng::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScriptTargetTest, PressClicksTheNamedButtonByPathOrType) {
  for (const char* target : {"Panel/PlayBtn", "PlayBtn", "type:Button"}) {
    clicks = 0;
    eng::Input::Reset();
    eng::HeadlessBackend backend(0.1f);
    // The backend is declared before the player since the callback holds a reference to it; the
    // callback passes the player's input on for the backend to play.
    ScriptPlayer player(Script(std::string("at 0.2 press ") + target + "\n"), OnePixel,
                        [&](const eng::InputTimeline& input) { backend.Play(input); });
    // This script has no quit line, so the player's own finished() ends the loop, with 20 frames
    // as the cap.
    backend.RunUntil([&] { return player.finished(); }, 20);
    EXPECT_EQ(clicks, 1) << target;
    EXPECT_EQ(player.exitCode(), 0) << target;
  }
}

TEST_F(ScriptTargetTest, PressOnWhatCannotBePressedEndsTheRunWithCode3) {
  struct Case {
    const char* name;
    std::function<void(ScriptTargetTest&)> arrange;
    const char* target;
    const char* says;
  };
  // Popup joins the canvas after Panel and so is drawn above it; its 800 x 800 box covers the 200
  // x 100 button at the same centre.
  const Case cases[] = {
      {"missing", [](ScriptTargetTest&) {}, "Panel/StartBtn", "no object has that path"},
      {"inactive", [](ScriptTargetTest& t) { t.button->gameObject()->SetActive(false); }, "Panel/PlayBtn",
       "it is inactive"},
      {"faded out", [](ScriptTargetTest& t) { t.panel->AddComponent<eng::CanvasGroup>()->SetAlpha(0); },
       "Panel/PlayBtn", "it is active but not visible"},
      {"covered",
       [](ScriptTargetTest& t) { ImageBox("Popup", t.canvas->gameObject(), {0, 0}, {800, 800}); },
       "Panel/PlayBtn", "it is covered by Main/Popup"},
      {"no type", [](ScriptTargetTest&) {}, "type:Slider", "no active, visible object has a Slider"},
  };
  for (const Case& c : cases) {
    // Each arrange step may spoil the scene, so it is built anew for each case, although the
    // framework has already called SetUp once.
    SetUp();
    c.arrange(*this);
    eng::LogCapture log;
    eng::HeadlessBackend backend(0.1f);
    ScriptPlayer player(Script(std::string("# press\nat 0.1 press ") + c.target + "\nat 0.5 quit\n"), OnePixel,
                        [&](const eng::InputTimeline& input) { backend.Play(input); });
    EXPECT_EQ(backend.Run(50), 2) << c.name << ": the run ends at the failed press";
    EXPECT_EQ(player.exitCode(), ScriptPlayer::kExitTargetFailed) << c.name;
    EXPECT_TRUE(log.Contains(eng::LogChannel::Error, std::string("script line 2: press ") + c.target + ": " + c.says))
        << c.name << ": " << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_EQ(clicks, 0) << c.name;
  }
}

// The button shows up at 1.0 s; lines after the wait count from the frame it was seen in.
TEST_F(ScriptTargetTest, WaitHoldsLaterLinesUntilTheTargetShows) {
  button->gameObject()->SetActive(false);
  std::vector<double> shotsAt;
  eng::HeadlessBackend backend(0.1f);
  test::TempFolder folder;
  const std::string shot = (folder.path() / "a.png").string();
  ScriptPlayer player(Script("at 0.1 wait PlayBtn 5\nat 0.3 screenshot " + shot + "\nat 0.3 press PlayBtn\n"),
                      [&] {
                        shotsAt.push_back(eng::Time::unscaledTime());
                        return OnePixel();
                      },
                      [&](const eng::InputTimeline& input) { backend.Play(input); });
  // Ten frames reach 1.0 s, well past the 0.3 written on the later lines, so they would have run
  // by now if the wait did not hold them.
  backend.Step(10);
  EXPECT_TRUE(shotsAt.empty()) << "nothing after the wait runs while it waits";
  button->gameObject()->SetActive(true);
  backend.Step(1);  // the wait ends in the frame ending at 1.1 s
  backend.RunUntil([&] { return player.finished(); }, 20);
  ASSERT_EQ(shotsAt.size(), 1u);
  // The screenshot is written 0.2 s after the wait line, so it is due at 1.3 and is drawn in the
  // frame that ends at 1.4.
  EXPECT_NEAR(shotsAt[0], 1.1 + 0.2 + 0.1, 1e-4) << "0.2 s after the wait's end, drawn in the frame holding it";
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(player.exitCode(), 0);
}

TEST_F(ScriptTargetTest, AWaitThatRunsOutEndsTheRunWithCode3) {
  eng::LogCapture log;
  eng::HeadlessBackend backend(0.1f);
  // A PlayBtn does exist, but under Panel, so a match on the last name alone would wrongly end
  // this wait.
  ScriptPlayer player(Script("at 0 wait GuideTex/PlayBtn 0.5\nat 1 quit\n"), OnePixel,
                      [&](const eng::InputTimeline& input) { backend.Play(input); });
  const int frames = backend.Run(100);
  // 0.5 s is five frames of 0.1 s; the range leaves room for rounding in the summed time, yet
  // stays clear of the quit at 1 s.
  EXPECT_GE(frames, 5);
  EXPECT_LE(frames, 7);
  EXPECT_EQ(player.exitCode(), ScriptPlayer::kExitTargetFailed);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error,
                           "script line 1: wait GuideTex/PlayBtn: still not there after 0.5 s (no object has that path)"));
}

}  // namespace
}  // namespace quor

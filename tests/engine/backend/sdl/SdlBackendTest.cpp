// The desktop backend on SDL's dummy video driver (CTest sets it): a window that shows nowhere,
// with SDL events pushed by hand.
#include "engine/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"

namespace eng::test {
namespace {

// Keeps what the engine tells a component, in the order it arrives, so a test can compare the
// whole sequence and also see that nothing extra was sent.
class AppEventProbe : public Component {
  ENG_COMPONENT(AppEventProbe)
 public:
  std::vector<std::string> seen;
  bool mouseDownSeen = false;

 protected:
  void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  // A press reads as down only in its own frame, so the flag latches: once a frame has seen it,
  // later frames in the same Run cannot clear it.
  void Update() override { mouseDownSeen = mouseDownSeen || Input::GetMouseButtonDown(0); }
};

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Engine, input and screen state is static and outlives a test, so it is reset before the
    // backend is made.
    Engine::Reset();
    Input::Reset();
    Screen::Reset();
    SdlBackendOptions options;
    options.audio = false;
    backend_ = std::make_unique<SdlBackend>(options);
    // Where the backend cannot open, the skip also returns from SetUp: the test body does not run
    // and probe_ stays null. TearDown still runs.
    if (!backend_->ok()) GTEST_SKIP() << backend_->error();
    probe_ = GameObject::Create("Probe")->AddComponent<AppEventProbe>();
  }
  void TearDown() override {
    backend_.reset();
    Engine::Reset();
    Screen::Reset();
  }
  std::unique_ptr<SdlBackend> backend_;
  AppEventProbe* probe_ = nullptr;
};

TEST_F(SdlBackendTest, OpensAPortraitWindowAndReportsItsSizeAsTheScreen) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(backend_->window(), &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_TRUE(SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
}

TEST_F(SdlBackendTest, FocusAndMinimiseBecomeTheApplicationsFocusAndPause) {
  for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_GAINED,  // already focused: nothing
                  SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                  SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
    backend_->Handle(WindowEvent(e));
  // Seven events leave four entries: the first gain and the second loss and restore change
  // nothing. Restoring resumes without giving focus back, which takes its own event.
  EXPECT_EQ(probe_->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(Application::isFocused());
  EXPECT_FALSE(Application::isPaused());
}

TEST_F(SdlBackendTest, ClosingTheWindowQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  backend_->Handle(quit);
  EXPECT_TRUE(Application::quitRequested());
  // Run returns the number of frames it ran, and a quit already requested leaves none to run.
  EXPECT_EQ(backend_->Run(), 0);
}

TEST_F(SdlBackendTest, EventsQueuedBeforeAFrameAreItsInputAndFramesStopAtTheLimit) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 10;
  // Goes through SDL's queue, not Handle, so this also covers Run fetching events before the first
  // frame.
  SDL_PushEvent(&down);
  std::vector<double> clocks;
  backend_->SetBeforeFrame([&](double clock) { clocks.push_back(clock); });
  EXPECT_EQ(backend_->Run(3), 3);
  EXPECT_TRUE(probe_->mouseDownSeen);
  // SDL counts y down from the top and the engine up from the bottom: 960 - 10 = 950.
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 950));
  ASSERT_EQ(clocks.size(), 3u);
  EXPECT_EQ(clocks[0], 0);
  EXPECT_GT(clocks[1], 0);
}

}  // namespace
}  // namespace eng::test

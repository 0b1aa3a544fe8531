/*
 * Opens the window, renderer, painter and sound in stages, any of which may stop early, then
 * drives the engine from them. The painter is made only once window and renderer exist, so ok()
 * can stand for all three. Run times each frame and passes the delta to RunFrame; inside
 * Engine::Frame the draw hook calls back into Paint, and the picture is presented afterwards.
 * Window events update the sizes and the focus and pause flags on the way.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <cstdlib>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/device/DesktopHostActivity.h"
#include "engine/device/FileDrop.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Screen.h"

namespace eng {
namespace {

// Only differences between two calls mean anything; the steady clock does not jump when the system
// time is changed.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) {
  if (!OpenWindow(options)) {
    Log::Error("[Window] " + error_);
    return;
  }
  OpenAudio(options);
  rumble_ = std::make_unique<ControllerRumble>();
  // The callback holds a bare pointer into rumble_, so it must be cleared before rumble_ is
  // destroyed.
  DesktopHostActivity::SetRumble([rumble = rumble_.get()](long milliseconds) { rumble->Rumble(milliseconds); });
  drawHook_ = Engine::AddPhaseHook(FramePhase::Draw, [this] { Paint(); });
}

// The hook and the rumble callback go first because they point into this object; then the renderer
// goes before its window, and the video subsystem last. Each step is guarded, as the constructor
// may have stopped at any stage.
SdlBackend::~SdlBackend() {
  if (drawHook_ >= 0) Engine::RemovePhaseHook(drawHook_);
  if (rumble_) DesktopHostActivity::SetRumble(nullptr);
  rumble_.reset();
  audio_.reset();
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::OpenWindow(const SdlBackendOptions& options) {
  if (options.width < 1 || options.height < 1) {
    error_ = "window size " + std::to_string(options.width) + " x " + std::to_string(options.height) +
             " has no pixels";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot open a window (no display?): ") + SDL_GetError();
    return false;
  }
  // Set as soon as SDL's video is up, so that the destructor shuts it down even when a later step
  // here fails.
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that show nothing; those only when asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // With "dummy" in use, the window opens only if SDL_VIDEODRIVER is exactly "dummy"; unset or
  // different, it counts as an unwanted fallback.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error_ =
        "cannot open a window: no display (set DISPLAY, or SDL_VIDEODRIVER=" + driver + " to draw nowhere)";
    return false;
  }
  // SDL reads this hint while creating a renderer, so it has to be set before that.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, options.vsync ? "1" : "0");
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
  painter_ = std::make_unique<UiPainter>(renderer_);
  UpdateSizes();
  return true;
}

void SdlBackend::OpenAudio(const SdlBackendOptions& options) {
  if (!options.audio) return;
  audio_ = std::make_unique<AudioDevice>(Mixer::Main(), options.audioBufferFrames);
  if (!audio_->ok()) {
    Log::Warning("[Audio] no sound (" + audio_->error() + "): the game plays on without it");
    // A null audio_ is what tells RunFrame to advance the mixer itself.
    audio_.reset();
    return;
  }
  audio_->Start();
}

void SdlBackend::UpdateSizes() {
  int w = 0;
  int h = 0;
  int pw = 0;
  int ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  if (pw < 1 || ph < 1) return;  // minimised to nothing: keep the last size
  input_.SetSizes(w, h, pw, ph);
  if (pw != Screen::width() || ph != Screen::height()) Screen::SetResolution(pw, ph);
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateSizes();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      const bool focused = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      // Tells the engine only of changes: focused_ starts true, so a first focus-gained event
      // sends nothing.
      if (focused != focused_) Engine::SendApplicationFocus(focused);
      focused_ = focused;
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimised_) Engine::SendApplicationPause(true);
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Maximising a window that was not minimised must not send a resume without a pause before
      // it.
      if (minimised_) Engine::SendApplicationPause(false);
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      break;
    default:
      break;
  }
}

void SdlBackend::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    Application::Quit();
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    HandleWindowEvent(event.window);
    return;
  }
  if (event.type == SDL_DROPFILE) {
    if (event.drop.file) {
      // SDL leaves freeing the dropped path to the receiver, so it is copied first.
      const std::string path = event.drop.file;
      SDL_free(event.drop.file);
      FileDrop::Deliver(path);
    }
    return;
  }
  for (const InputEvent& e : input_.Translate(event)) Input::PushEvent(e);
}

void SdlBackend::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlBackend::Paint() {
  painter_->PaintScene(background_);
}

void SdlBackend::RunFrame(float delta) {
  PumpEvents();
  if (beforeFrame_) beforeFrame_(clock_);
  Input::BeginFrame();
  if (!audio_) Mixer::Main().Advance(delta);
  Engine::Frame(delta);
  // Comes after Engine::Frame, which paints; once presented, the back buffer's contents can no
  // longer be relied on.
  SDL_RenderPresent(renderer_);
  clock_ += delta;
}

int SdlBackend::Run(int frameLimit) {
  if (!ok()) return 0;
  int ran = 0;
  double lastStart = -1;
  // Quit is checked between frames, so a frame that asks to quit still finishes and is counted. A
  // limit of 0 runs none.
  while ((frameLimit < 0 || ran < frameLimit) && !Application::quitRequested()) {
    const double start = SteadySeconds();
    // The first frame has no previous one to measure: it lasts one frame of the target rate.
    const int fps = Application::targetFrameRate();
    // Measured from start to start, so the limiter's wait is included. At a target of 50 the first
    // frame gets 0.02 s; a later gap of 2 s is cut to kMaxDelta below.
    const double measured = lastStart < 0 ? 1.0 / (fps > 0 ? fps : 60) : start - lastStart;
    lastStart = start;
    RunFrame(std::min(static_cast<float>(measured), kMaxDelta));
    ++ran;
    // The clock is read again so that the frame's own work is taken into account, and the target
    // rate too, as the frame may have changed it.
    const double wait = limiter_.WaitAfterFrame(SteadySeconds(), Application::targetFrameRate());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return ran;
}

}  // namespace eng

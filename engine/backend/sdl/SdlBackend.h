#pragma once
// The desktop: a real window with a renderer, input from mouse, touch and keyboard, the sound
// card fed by the main mixer, and the frame loop paced to the target frame rate.
//
// A frame of the backend: SDL's events (input queued; focus, minimise and size handled) ->
// the before-frame callback -> Input::BeginFrame -> Engine::Frame, whose draw phase paints the
// canvases -> present -> wait for the frame limiter. The window's focus is the application's
// focus, minimising it pauses the application, and closing it quits.
//
// Without a sound card the main mixer is advanced by frame time instead, as the headless backend
// does, so that music still moves.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/AudioDevice.h"
#include "engine/backend/sdl/ControllerRumble.h"
#include "engine/backend/sdl/FrameLimiter.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/UiPainter.h"

namespace eng {

struct SdlBackendOptions {
  // Portrait, as on the phone; the canvas scalers fit any size the window is given.
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::string title = "quor";
  bool vsync = false;     // the frame limiter paces frames
  bool software = false;  // SDL's software renderer even where a faster one exists
  bool audio = true;
  int audioBufferFrames = AudioDevice::kDefaultBufferFrames;
};

class SdlBackend {
 public:
  // The longest delta a frame gets: after a stall (window dragged, debugger) the game moves on
  // instead of leaping.
  static constexpr float kMaxDelta = 1.0f / 3;

  // Opens the window; check ok() and error() (no display is the usual reason).
  explicit SdlBackend(const SdlBackendOptions& options = {});
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool ok() const { return painter_ != nullptr; }
  const std::string& error() const { return error_; }

  // Runs frames until the game quits or the window closes, or frameLimit frames when it is 0 or
  // more; answers how many ran.
  int Run(int frameLimit = -1);
  // One frame that lasted delta seconds.
  void RunFrame(float delta);
  // Seconds of frame time run so far, the clock the before-frame callback gets.
  double clock() const { return clock_; }
  void SetBeforeFrame(std::function<void(double clock)> callback) { beforeFrame_ = std::move(callback); }

  // The colour behind the canvases.
  void SetBackground(Color color) { background_ = color; }
  // The picture drawn this frame: from a draw-phase hook added after this backend was made.
  RgbaImage Screenshot() const { return ReadRenderer(renderer_); }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& rendererName() const { return rendererName_; }
  // Null when there is no sound card.
  AudioDevice* audio() const { return audio_.get(); }
  SdlInput& input() { return input_; }

  // What the backend does with one SDL event (public so that tests can push synthetic ones).
  void Handle(const SDL_Event& event);

 private:
  bool OpenWindow(const SdlBackendOptions& options);
  void OpenAudio(const SdlBackendOptions& options);
  void PumpEvents();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void UpdateSizes();
  void Paint();

  std::string error_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<ControllerRumble> rumble_;  // the host's vibrations on a game controller
  SdlInput input_;
  FrameLimiter limiter_;
  Color background_ = Color::Black();
  std::function<void(double)> beforeFrame_;
  double clock_ = 0;
  bool focused_ = true;
  bool minimised_ = false;
  int drawHook_ = -1;
};

}  // namespace eng

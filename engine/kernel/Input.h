#pragma once
// The raw input of the current frame: touches, the mouse as touch 0, and keys.
//
// Positions are screen pixels with the origin at the bottom-left corner and y growing upwards,
// as the phone reports them (Screen::safeArea uses the same frame).
//
// Game side: read during a frame; the state does not change inside a frame.
// Backend side: PushEvent whenever the platform reports something, then BeginFrame right before
// Engine::Frame. BeginFrame turns the queued events into this frame's state so that "down this
// frame" and "up this frame" hold for exactly one frame each. A finger (or a key) changes phase
// at most once per frame: a press and a release that arrive for the same frame are seen in two
// consecutive frames, and moves that arrive in the frame a finger goes down are seen in the next.
#include <optional>

#include "engine/kernel/KeyCode.h"
#include "engine/kernel/Vector.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, y from the bottom
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  int fingerId = 0;  // the desktop mouse is finger 0
  // Where the pointer is; a release or cancel without one stays where the finger last was.
  std::optional<Vector2> position;
  KeyCode key = KeyCode::None;

  static InputEvent Down(int fingerId, Vector2 position) { return {Kind::PointerDown, fingerId, position}; }
  static InputEvent Move(int fingerId, Vector2 position) { return {Kind::PointerMove, fingerId, position}; }
  static InputEvent Up(int fingerId, std::optional<Vector2> position = std::nullopt) {
    return {Kind::PointerUp, fingerId, position};
  }
  static InputEvent Cancel(int fingerId) { return {Kind::PointerCancel, fingerId, std::nullopt}; }
  static InputEvent KeyPress(KeyCode key) { return {Kind::KeyDown, 0, std::nullopt, key}; }
  static InputEvent KeyRelease(KeyCode key) { return {Kind::KeyUp, 0, std::nullopt, key}; }
};

class Input {
 public:
  // Touches of this frame in the order their fingers went down; a touch that ended or was
  // canceled is still listed in the frame it ends.
  static int touchCount();
  // Logs and answers a default touch when the index is out of range.
  static Touch GetTouch(int index);

  // Button 0 is finger 0 (the desktop mouse, or the first finger in tests); other buttons never
  // press.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Where finger 0 last was, pressed or not.
  static Vector2 mousePosition();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // ---- backend side ----
  static void PushEvent(const InputEvent& event);
  static void BeginFrame();
  // No touches, keys or queued events (tests).
  static void Reset();
};

}  // namespace eng

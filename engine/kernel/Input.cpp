/*
 * Turns pushed input events into a per-frame picture of touches, keys and mouse position.
 * PushEvent only queues; BeginFrame clears last frame's changes, then applies the queue through
 * ApplyPointer and ApplyKey, and the queries read the result until the next BeginFrame. A finger
 * or key takes at most one press or release per frame. Events that would break this go back into
 * the queue, so a quick tap is still seen as down in one frame and up in a later one.
 */
#include "engine/kernel/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

struct InputState {
  std::vector<Touch> touches;
  std::vector<InputEvent> queued;  // pushed since the last BeginFrame, plus those held back
  // Follows finger 0, whether pressed or hovering, and keeps its last value after release.
  Vector2 mousePosition;
  std::array<bool, kKeyCodeCount> held{};
  std::array<bool, kKeyCodeCount> down{};
  std::array<bool, kKeyCodeCount> up{};
};

InputState& State() {
  static InputState state;
  return state;
}

// Fingers and keys that already had an event held back this frame: their later events wait too,
// so that each one's events keep their order.
struct HeldBack {
  std::vector<int> fingers;
  std::vector<int> keys;
  std::vector<InputEvent> events;

  static bool Has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // The id is listed once, but each event is kept, in arrival order.
  void Add(std::vector<int>& ids, int id, const InputEvent& event) {
    if (!Has(ids, id)) ids.push_back(id);
    events.push_back(event);
  }
};

Touch* FindTouch(InputState& s, int fingerId) {
  for (Touch& t : s.touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// True when the phase must stay visible for the rest of this frame; a later event for the finger
// then has to wait.
bool ChangedThisFrame(const Touch& t) {
  return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

bool Released(const Touch& t) {
  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

// Adds up the movement of the whole frame: x going 10, 14, 20 gives a delta of 10, not 6. Callers
// set the phase.
void MoveTouch(InputState& s, Touch& t, Vector2 to) {
  if (to == t.position) return;
  t.deltaPosition += to - t.position;
  t.position = to;
  if (t.fingerId == 0) s.mousePosition = to;
}

// With Down, Up, Down of one finger queued together, the first frame shows Began and holds back
// the other two. The second shows Ended and holds back the last Down, because the old touch is
// still listed. The third has dropped that touch and shows Began again.
void ApplyPointer(InputState& s, const InputEvent& e, HeldBack& later) {
  const int finger = e.fingerId;
  if (HeldBack::Has(later.fingers, finger)) return later.Add(later.fingers, finger, e);
  Touch* t = FindTouch(s, finger);
  // An event without a position happens where the finger already is, or at the origin for an
  // unknown finger.
  const Vector2 at = e.position.value_or(t ? t->position : Vector2{});
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      if (t && ChangedThisFrame(*t)) return later.Add(later.fingers, finger, e);
      if (t) {
        Log::Warning("Input: finger " + std::to_string(finger) + " pressed while already down");
        MoveTouch(s, *t, at);
        if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vector2{}) t->phase = TouchPhase::Moved;
        return;
      }
      s.touches.push_back({finger, at, {}, TouchPhase::Began});
      if (finger == 0) s.mousePosition = at;
      return;
    case InputEvent::Kind::PointerMove:
      if (!t) {
        if (finger == 0) s.mousePosition = at;  // the mouse hovering
        return;
      }
      if (ChangedThisFrame(*t)) return later.Add(later.fingers, finger, e);
      MoveTouch(s, *t, at);
      // The delta covers the whole frame, so a finger that moves away and back ends with a zero
      // delta but keeps the phase Moved.
      if (t->deltaPosition != Vector2{}) t->phase = TouchPhase::Moved;
      return;
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerCancel:
      if (!t) {
        Log::Warning("Input: finger " + std::to_string(finger) + " released while not down");
        return;
      }
      if (ChangedThisFrame(*t)) return later.Add(later.fingers, finger, e);
      // The release position counts as movement too, so an ended touch can carry a delta.
      MoveTouch(s, *t, at);
      t->phase = e.kind == InputEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return;
    default:
      return;
  }
}

void ApplyKey(InputState& s, const InputEvent& e, HeldBack& later) {
  const int key = static_cast<int>(e.key);
  // The code indexes the state arrays below, so it must be in range; 0 is refused as well.
  if (key <= 0 || key >= kKeyCodeCount) {
    Log::Warning("Input: key code " + std::to_string(key) + " is not a known key");
    return;
  }
  // A press and release queued together are split over two frames: GetKeyDown answers true in the
  // first, GetKeyUp in the second. Without this, both would be true at once.
  if (HeldBack::Has(later.keys, key) || s.down[key] || s.up[key]) return later.Add(later.keys, key, e);
  const bool press = e.kind == InputEvent::Kind::KeyDown;
  if (press == s.held[key]) return;  // a repeat, or a release of a key pressed before we looked
  s.held[key] = press;
  (press ? s.down : s.up)[key] = true;
}

bool IsPointer(const InputEvent& e) {
  return e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp;
}

bool ValidKey(KeyCode key) {
  return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount;
}

}  // namespace

int Input::touchCount() {
  return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(touches.size()) + " touches)");
    return {};
  }
  return touches[index];
}

// Button 0 is finger 0; other buttons answer false.
bool Input::GetMouseButtonDown(int button) {
  const Touch* t = button == 0 ? FindTouch(State(), 0) : nullptr;
  return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) {
  const Touch* t = button == 0 ? FindTouch(State(), 0) : nullptr;
  // A released touch stays listed for one frame so that GetMouseButtonUp can see it, but it no
  // longer counts as held.
  return t && !Released(*t);
}

bool Input::GetMouseButtonUp(int button) {
  const Touch* t = button == 0 ? FindTouch(State(), 0) : nullptr;
  return t && Released(*t);
}

Vector2 Input::mousePosition() {
  return State().mousePosition;
}

bool Input::GetKeyDown(KeyCode key) {
  return ValidKey(key) && State().down[static_cast<int>(key)];
}
bool Input::GetKey(KeyCode key) {
  return ValidKey(key) && State().held[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return ValidKey(key) && State().up[static_cast<int>(key)];
}

// Counts a touch that began this frame, by any finger, as well as keys.
bool Input::anyKeyDown() {
  const InputState& s = State();
  if (std::find(s.down.begin(), s.down.end(), true) != s.down.end()) return true;
  for (const Touch& t : s.touches)
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void Input::PushEvent(const InputEvent& event) {
  State().queued.push_back(event);
}

// Runs once per frame, before anything reads the input: a second call would wipe the down and up
// flags and the Began phases.
void Input::BeginFrame() {
  InputState& s = State();
  // 1. What happened last frame is over.
  std::erase_if(s.touches, Released);
  // The released touches are erased first, because this reset overwrites the phase that identifies
  // them.
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.down.fill(false);
  s.up.fill(false);
  // 2. Apply the queue in order, holding back a second phase change of the same finger or key.
  std::vector<InputEvent> queued;
  // Empties the shared queue so that it can be refilled with the held-back events alone.
  queued.swap(s.queued);
  HeldBack later;
  for (const InputEvent& e : queued) {
    if (IsPointer(e))
      ApplyPointer(s, e, later);
    else
      ApplyKey(s, e, later);
  }
  // These go in before anything pushed later, so they are applied first next frame.
  s.queued = std::move(later.events);
}

void Input::Reset() {
  // Also drops queued events and held keys; a release arriving afterwards for such a key is
  // ignored by ApplyKey.
  State() = InputState{};
}

}  // namespace eng

/*
 * Turns one SDL event into at most two engine input events. Translate picks the case by event
 * type; FromWindow and FromTouch convert positions, fingers_ follows each touch from down to up,
 * and Key adds a lane press to a key event. SetSizes has to run before the first event and after
 * each resize, since every position is scaled by the stored sizes.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <algorithm>

namespace eng {

// Sizes are kept at 1 or more, so that FromWindow never divides by zero.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = std::max(1, windowWidth);
  windowHeight_ = std::max(1, windowHeight);
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
}

// Scales window coordinates to output pixels and flips y. With a 540 x 960 window and 1080 x 1920
// output, (270, 240) becomes (540, 1440).
Vector2 SdlInput::FromWindow(int x, int y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return {static_cast<float>(x) * sx, static_cast<float>(pixelHeight_) - static_cast<float>(y) * sy};
}

Vector2 SdlInput::FromTouch(float x, float y) const {
  // SDL gives touches as fractions of the window, y from the top.
  return {x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
}

// On 1080 x 1920 output a lane is 270 wide, so lane 0 is pressed at x 135 and lane 3 at 945; the
// default height share of 0.2 gives y 384.
Vector2 SdlInput::LaneCentre(int lane) const {
  const float laneWidth = static_cast<float>(pixelWidth_) / kLaneCount;
  return {laneWidth * (static_cast<float>(lane) + 0.5f), laneKeyHeight_ * static_cast<float>(pixelHeight_)};
}

// With fingers 1 and 2 down, lifting 1 frees that number and the next touch takes it, while 2
// keeps its own. An id already down gets its old number back.
int SdlInput::FingerFor(SDL_FingerID id) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  int finger = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == finger; }))
    ++finger;
  fingers_[id] = finger;
  return finger;
}

KeyCode SdlInput::KeyFromSdl(SDL_Keycode key) {
  // The cast relies on KeyCode numbering letters and digits by ASCII, as SDL does.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  switch (key) {
    case SDLK_BACKSPACE:
    case SDLK_TAB:
    case SDLK_RETURN:
    case SDLK_ESCAPE:
    case SDLK_SPACE:
    case SDLK_DELETE:
      return static_cast<KeyCode>(key);  // their ASCII codes on both sides
    // Android's back button arrives as this key.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      break;
  }
  // Works by distance from F1, so both sides must number F1 to F12 in a row: F5 is F1 + 4.
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  return KeyCode::None;
}

int SdlInput::LaneOf(KeyCode key) {
  for (int lane = 0; lane < kLaneCount; ++lane)
    if (kLaneKeys[static_cast<size_t>(lane)] == key) return lane;
  return -1;
}

// A lane key yields two events, the key itself and a finger: F is lane 1 and so presses finger
// 101. Other known keys yield only the key event.
void SdlInput::Key(const SDL_KeyboardEvent& key, bool down, std::vector<InputEvent>& out) const {
  if (key.repeat) return;  // held keys auto-repeat; a lane stays pressed instead
  const KeyCode code = KeyFromSdl(key.keysym.sym);
  if (code == KeyCode::None) return;
  out.push_back(down ? InputEvent::KeyPress(code) : InputEvent::KeyRelease(code));
  const int lane = LaneOf(code);
  if (lane < 0) return;
  const int finger = kLaneFingerBase + lane;
  out.push_back(down ? InputEvent::Down(finger, LaneCentre(lane)) : InputEvent::Up(finger));
}

std::vector<InputEvent> SdlInput::Translate(const SDL_Event& event) {
  std::vector<InputEvent> out;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also send mouse events made from their fingers: those come as touches.
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
      const Vector2 at = FromWindow(b.x, b.y);
      out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down(0, at) : InputEvent::Up(0, at));
      break;
    }
    case SDL_MOUSEMOTION:
      // Moves are passed on whether or not a button is held.
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        out.push_back(InputEvent::Move(0, FromWindow(event.motion.x, event.motion.y)));
      break;
    case SDL_FINGERDOWN:
      out.push_back(
          InputEvent::Down(FingerFor(event.tfinger.fingerId), FromTouch(event.tfinger.x, event.tfinger.y)));
      break;
    case SDL_FINGERMOTION:
      // A motion without a known down is dropped; the check also keeps the lookup below from
      // adding an entry of 0, which is the mouse's finger.
      if (fingers_.count(event.tfinger.fingerId))
        out.push_back(
            InputEvent::Move(fingers_[event.tfinger.fingerId], FromTouch(event.tfinger.x, event.tfinger.y)));
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
        // The number is read before the entry is erased; erasing it frees the number for the next
        // touch.
        out.push_back(InputEvent::Up(it->second, FromTouch(event.tfinger.x, event.tfinger.y)));
        fingers_.erase(it);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key, event.type == SDL_KEYDOWN, out);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace eng

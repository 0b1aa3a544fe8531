/*
 * Turns state strings into a list and runs a clock over one state at a time. Awake parses the
 * strings, OnEnable starts the first state that parsed, and Update moves the clock until a state
 * without loop reaches its length. The current state is kept by name and looked up again on each
 * use, so the list may grow without leaving a stale pointer behind.
 */
#include "engine/ui/Animator.h"

#include <charconv>
#include <sstream>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"

namespace eng {

bool Animator::ParseState(std::string_view spec, AnimatorState& out, std::string& error) {
  std::string_view head = spec;
  std::string description;
  if (const size_t hash = spec.find('#'); hash != std::string_view::npos) {
    head = spec.substr(0, hash);
    std::string_view note = spec.substr(hash + 1);
    while (!note.empty() && note.front() == ' ') note.remove_prefix(1);
    description = std::string(note);
  }
  std::istringstream words{std::string(head)};
  std::string name, length, loop, extra;
  // Words that are absent stay empty, and a fourth one is read only to be rejected below.
  words >> name >> length >> loop >> extra;
  if (name.empty()) {
    error = "no state name";
    return false;
  }
  float seconds = 0;
  const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), seconds);
  // The number must use up the whole word: "0.5" passes, "0.5s" does not. Lengths above 0 also
  // keep the division in normalizedTime valid.
  if (length.empty() || ec != std::errc() || end != length.data() + length.size() || seconds <= 0) {
    error = "state '" + name + "' needs a length in seconds above 0, got '" + length + "'";
    return false;
  }
  if ((!loop.empty() && loop != "loop") || !extra.empty()) {
    error = "state '" + name + "': expected only \"loop\" after the length";
    return false;
  }
  out = {name, seconds, !loop.empty(), description};
  return true;
}

void Animator::Awake() {
  // A spec that does not parse is logged and left out; the others still load.
  for (const std::string& spec : stateSpecs_) {
    AnimatorState state;
    std::string error;
    if (ParseState(spec, state, error))
      states_.push_back(std::move(state));
    else
      Log::Error("Animator on '" + gameObject()->Path() + "': " + error);
  }
}

void Animator::AddState(AnimatorState state) {
  if (HasState(state.name)) {
    Log::Warning("Animator: state '" + state.name + "' already exists");
    return;
  }
  states_.push_back(std::move(state));
}

// The first match wins if a name occurs twice. The pointer holds only until states_ next changes.
const AnimatorState* Animator::Find(std::string_view name) const {
  for (const AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::OnEnable() {
  current_.clear();
  // The explicit 0 restarts the state from its beginning; clearing current_ first leaves no old
  // state playing when the list is empty.
  if (!states_.empty()) Play(states_.front().name, 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
  const AnimatorState* state = Find(name);
  if (!state) {
    Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                 "': no state '" + std::string(name) + "'");
    return;
  }
  // This also holds for a state that has finished: to play it again, pass a point such as 0.
  if (normalizedTime < 0 && current_ == name) return;
  current_ = state->name;
  // For a length of 0.5 seconds, a point of 0.5 sets the clock to 0.25.
  time_ = (normalizedTime < 0 ? 0 : normalizedTime) * state->length;
  completed_ = false;
}

float Animator::normalizedTime() const {
  const AnimatorState* state = Find(current_);
  if (!state) return 0;
  return time_ / state->length;
}

void Animator::Update() {
  const AnimatorState* state = Find(current_);
  if (!state || completed_) return;
  time_ += (useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
  // A looping clock is not wrapped: 0.75 seconds into a 0.5 second loop reads as 1.5.
  if (state->loop || time_ < state->length) return;
  time_ = state->length;
  completed_ = true;
  // A copy, since a handler may call Play, which overwrites current_ while the signal still passes
  // the name by reference.
  const std::string finished = current_;
  onStateComplete.Invoke(finished);
}

}  // namespace eng

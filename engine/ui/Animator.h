#pragma once
// A small stand-in for the engine's animation state machine: named states that game code plays by
// name, each lasting a length in seconds, once or looping. Templates list the states as strings,
//   "doudong_2 0.5 loop # shakes the star icon"
// (name, length in seconds, optional "loop", optional note of what the state animates). The first
// state plays whenever the animator is enabled. onStateComplete reports a state that played to its
// end without looping.
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Signal.h"

namespace eng {

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::string description;
};

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  Signal<const std::string&> onStateComplete;

  const std::vector<AnimatorState>& states() const { return states_; }
  void AddState(AnimatorState state);
  bool HasState(std::string_view name) const { return Find(name) != nullptr; }

  // Jumps to the state at that point (0 start, 1 end). Without a point, a state that is already
  // playing goes on and another starts from its beginning. An unknown name logs and changes nothing.
  void Play(std::string_view name, float normalizedTime = -1);
  const std::string& currentStateName() const { return current_; }
  bool IsPlaying(std::string_view name) const { return current_ == name; }
  // 0 at the start, 1 at the end; a looping state goes on counting past 1 (1.5: half of the
  // second round).
  float normalizedTime() const;
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool on) { useUnscaledTime_ = on; }

  static void DeclareFields(Fields<Animator>& f) {
    f.Add("states", &Animator::stateSpecs_);
    f.Add("speed", &Animator::speed_);
    f.Add("useUnscaledTime", &Animator::useUnscaledTime_);
  }

  // "name length [loop] [# description]"; false (with the reason) when it does not read.
  static bool ParseState(std::string_view spec, AnimatorState& out, std::string& error);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  const AnimatorState* Find(std::string_view name) const;

  std::vector<std::string> stateSpecs_;
  std::vector<AnimatorState> states_;
  float speed_ = 1;
  bool useUnscaledTime_ = false;
  std::string current_;
  float time_ = 0;  // seconds into the current state
  bool completed_ = false;
};

}  // namespace eng

#pragma once
// A designer's preset of animation steps on child objects (moves, scalings, fades). Each step
// becomes a paused, reusable sequence when the effect is created; PlayTween plays every step, or
// one group of steps in order or at random, and can hand the effect back to the object pool a
// fixed time after its last group.
#include <memory>
#include <utility>
#include <vector>

#include "core/GameClock.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/tween/Sequence.h"
#include "ui/effects/TweenStruct.h"

enum class PlayType : int { shunxu = 0, suiji = 1 };
ENG_ENUM_MEMBERS(PlayType, {"shunxu", PlayType::shunxu}, {"suiji", PlayType::suiji})

class TweenEffect : public eng::Component {
  ENG_COMPONENT(TweenEffect)
 public:
  bool playOnAwake = false;
  // While the disappear timer runs, false pushes it back to its full time at each play; true leaves it.
  bool resetOnPlay = false;
  // shunxu: groups in turn; suiji: a random group, never the one played last.
  PlayType type = PlayType::shunxu;
  // Each finished step's sequence plays the next group.
  bool isPlayAutoWhenEnding = false;
  // Seconds after the last group until the effect goes back to the pool; 0 or less: never.
  float effectDisappearTime = 0;
  std::vector<TweenStruct> tweenDataList;
  // The highest group; 0 or less: no groups, every step plays together.
  int maxGroup = 0;

  void PlayTween();
  void OnPlayTweenFinish();

  // The group played last; -1 before the first play.
  int lastRandom = -1;
  // The stored steps with their sequences, in list order.
  const std::vector<std::pair<TweenStruct, eng::Sequence>>& sequenceDict() const { return sequences_; }
  const GameClock::ClockEventPtr& cEvent() const { return disappear_; }

  static void DeclareFields(eng::Fields<TweenEffect>& f);

 protected:
  void Awake() override;

 private:
  struct Built {
    eng::Sequence sequence;
    std::shared_ptr<eng::Material> material;
  };

  void BuildSequences();
  Built BuildStep(const TweenStruct& step);
  // False when the step's target or sequence has gone: the play stops there.
  bool RunStep(size_t index, bool groupForm);
  void ResetAndRestart(size_t index, bool groupForm);
  void StartDisappearTimer(int group);

  std::vector<std::pair<TweenStruct, eng::Sequence>> sequences_;
  std::vector<std::shared_ptr<eng::Material>> materials_;
  GameClock::ClockEventPtr disappear_;
};

/*
 * Plays a list of tween steps on UI targets, all together or one group at a time. Awake builds one
 * paused sequence per distinct step; PlayTween picks the group, RunStep starts its steps, at once
 * or after a delay, and ResetAndRestart sets the start values and restarts the sequence. After the
 * last group a timer despawns or hides the object. The lists sequences_ and materials_ share one
 * index, which the delayed calls carry.
 */
#include "ui/effects/TweenEffect.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "reskit/ObjectPooler.h"

void TweenEffect::DeclareFields(eng::Fields<TweenEffect>& f) {
  f.Add("playOnAwake", &TweenEffect::playOnAwake);
  f.Add("resetOnPlay", &TweenEffect::resetOnPlay);
  f.Add("playType", &TweenEffect::type);  // "type" names the component in templates
  f.Add("isPlayAutoWhenEnding", &TweenEffect::isPlayAutoWhenEnding);
  f.Add("effectDisappearTime", &TweenEffect::effectDisappearTime);
  f.Add("tweenDataList", &TweenEffect::tweenDataList);
  f.Add("maxGroup", &TweenEffect::maxGroup);
}

// Built when the object is created, so that a play right after instantiating already finds them.
void TweenEffect::Awake() {
  // Must come before PlayTween, which only walks the sequences already built.
  BuildSequences();
  if (playOnAwake) PlayTween();
}

void TweenEffect::BuildSequences() {
  for (const TweenStruct& step : tweenDataList) {
    // A step equal to a stored one is skipped, so duplicates in the list play once.
    const bool stored = std::any_of(sequences_.begin(), sequences_.end(),
                                    [&](const auto& entry) { return entry.first == step; });
    if (stored) continue;
    Built built = BuildStep(step);
    sequences_.emplace_back(step, built.sequence);
    // Added even when null, so that each material keeps the index of its sequence.
    materials_.push_back(std::move(built.material));
  }
}

TweenEffect::Built TweenEffect::BuildStep(const TweenStruct& step) {
  Built built;
  eng::Sequence sequence = eng::Tweens::NewSequence();
  sequence.SetTarget(this);  // its callbacks belong to this component
  eng::RectTransform* target = step.tweenTarget.Get();
  // The ease of the last kind set applies to the whole sequence; the single tweens keep the
  // library's default.
  if (step.positionTime > 0 && target) {
    sequence.Append(eng::Tweens::LocalMove(target, step.EndPosition, step.positionTime));
    sequence.SetEase(step.positionEase);
  }
  if (step.scaleTime > 0 && target) {
    // Join runs the scaling alongside the move instead of after it; the fades join the same way.
    sequence.Join(eng::Tweens::Scale(target, step.EndScale, step.scaleTime));
    sequence.SetEase(step.scaleEase);
  }
  if (step.fadeTime > 0) {
    if (eng::CanvasGroup* group = step.canvasGroup.Get()) {
      sequence.Join(eng::Tweens::Fade(group, step.endFade, step.fadeTime));
      sequence.SetEase(step.fadeEase);
    }
    built.material = StepMaterial(step);
    if (built.material) {
      sequence.Join(eng::Tweens::FadeMaterial(built.material, step.colorKey, step.endFade, step.fadeTime));
      sequence.SetEase(step.fadeEase);
    }
  }
  // The target stays hidden from here until the clock set in RunStep shows it.
  if (step.laterappear > 0 && target) target->gameObject()->SetActive(false);
  // A finished sequence must survive to be restarted; RunStep refuses one that is no longer
  // active.
  sequence.SetAutoKill(false);
  sequence.Pause();
  if (isPlayAutoWhenEnding) sequence.OnComplete([this] { OnPlayTweenFinish(); });
  built.sequence = sequence;
  return built;
}

// Groups run from 0 to maxGroup inclusive. With maxGroup 2, shunxu goes from 0 to 1 to 2 and back
// to 0, while suiji draws again until the group differs from the last one. With maxGroup 0 or less
// all steps play together.
void TweenEffect::PlayTween() {
  int group = 0;
  if (maxGroup > 0) {
    if (type == PlayType::shunxu) {
      group = lastRandom == maxGroup ? 0 : lastRandom + 1;
    } else if (type == PlayType::suiji) {
      do group = eng::Random::Range(0, maxGroup + 1);
      while (group == lastRandom);
    }
    lastRandom = group;
    // A step that cannot run ends the play here, before the disappear timer is set; steps started
    // earlier go on.
    for (size_t i = 0; i < sequences_.size(); ++i)
      if (sequences_[i].first.Group == group && !RunStep(i, true)) return;
  } else {
    for (size_t i = 0; i < sequences_.size(); ++i)
      if (!RunStep(i, false)) return;
    lastRandom = 0;
  }
  StartDisappearTimer(group);
}

bool TweenEffect::RunStep(size_t index, bool groupForm) {
  const TweenStruct& step = sequences_[index].first;
  eng::RectTransform* target = step.tweenTarget.Get();
  if (!target || !sequences_[index].second.IsActive()) return false;

  GameClock& clock = *GameClock::Instance();
  if (step.laterappear > 0) {
    // The clock may fire after the object is destroyed, so it holds a Ref and checks it.
    const eng::Ref<eng::GameObject> shown(target->gameObject());
    clock.CreateClock(step.laterappear, 1, [shown] {
      if (eng::GameObject* o = shown.Get()) o->SetActive(true);
    });
  }
  // This delay and laterappear both count from the play, independently of each other.
  if (step.tweenLastTime != 0) {
    const eng::Ref<TweenEffect> self(this);
    clock.CreateClock(step.tweenLastTime, 1, [self, index, groupForm] {
      if (TweenEffect* effect = self.Get()) effect->ResetAndRestart(index, groupForm);
    });
  } else {
    ResetAndRestart(index, groupForm);
  }
  return true;
}

void TweenEffect::ResetAndRestart(size_t index, bool groupForm) {
  const TweenStruct& step = sequences_[index].first;
  // A delayed restart may come after the target has gone; it must not touch it then.
  eng::RectTransform* target = step.tweenTarget.Get();
  if (!target) return;
  if (groupForm) {
    // The group form takes (0, 0, 0) as "no start value".
    if (step.StartPosition != eng::Vector3::zero()) target->SetLocalPosition(step.StartPosition);
    if (step.StartScale != eng::Vector3::zero()) target->SetLocalScale(step.StartScale);
  } else {
    if (step.positionTime > 0) target->SetLocalPosition(step.StartPosition);
    if (step.scaleTime > 0) target->SetLocalScale(step.StartScale);
    if (step.fadeTime > 0) {
      if (eng::CanvasGroup* group = step.canvasGroup.Get()) group->SetAlpha(step.startFade);
      if (const std::shared_ptr<eng::Material>& material = materials_[index]) {
        // Only the alpha is replaced, so the material keeps its tint.
        eng::Color c = material->GetColor(step.colorKey);
        c.a = step.startFade;
        material->SetColor(step.colorKey, c);
      }
    }
  }
  sequences_[index].second.Restart();
}

void TweenEffect::StartDisappearTimer(int group) {
  // Only the last group starts the timer. Ungrouped play passes 0, which matches a maxGroup of 0.
  if (group != maxGroup) return;
  GameClock& clock = *GameClock::Instance();
  // A timer still running is kept rather than joined by a second one; its lastDuration is written
  // again only when resetOnPlay is false.
  if (disappear_ && clock.IsContain(disappear_)) {
    if (!resetOnPlay) disappear_->lastDuration = effectDisappearTime;
    return;
  }
  // With a time of zero or less the effect stays until something else removes it.
  if (effectDisappearTime <= 0) return;
  const eng::Ref<eng::GameObject> effect(gameObject());
  disappear_ = clock.CreateClock(effectDisappearTime, 1, [effect] {
    eng::GameObject* o = effect.Get();
    if (!o) return;
    if (ObjectPooler* pool = ObjectPooler::Instance())
      pool->Despawn(o);
    else
      o->SetActive(false);
  });
}

void TweenEffect::OnPlayTweenFinish() {
  // Chains groups until the last has played: with maxGroup 2, the end of group 1 starts another
  // and the end of group 2 stops. Ungrouped play never repeats from here.
  if (maxGroup > 0 && lastRandom != maxGroup) PlayTween();
}

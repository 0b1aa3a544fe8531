/*
 * Simulates a particle system: playback calls switch its state, and LateUpdate runs Advance over
 * the frame's time while there is something to move. Advance ages the living particles, walks the
 * step through as many cycles as it covers, spawns what the rate and the bursts owe at its moment
 * within the step, and tints the result. Play from stopped rewinds the clock and marks the seed as
 * due; the first step that moves time does the seeding. Emission draws from random_ in code order,
 * so adding, dropping or moving a draw changes how a seeded effect looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/render/ColorMath.h"
#include "engine/render/ObjectPlacement.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace eng {
namespace {

// Shorter cycles would make a looping step spin; repeats closer than this would do the same.
constexpr double kMinDuration = 0.05;
constexpr double kMinRepeatInterval = 0.0001;
// Lets a rate that sums to a whole number over a run of float frame times emit that whole number.
constexpr double kCreditSlack = 1e-6;

}  // namespace

// Lists the settings only; playback state such as time_, rateCredit_ and the particles has no
// field.
void ParticleSystem::DeclareFields(Fields<ParticleSystem>& f) {
  f.Add("duration", &ParticleSystem::duration_);
  f.Add("loop", &ParticleSystem::loop_);
  f.Add("playOnAwake", &ParticleSystem::playOnAwake_);
  f.Add("startLifetime", &ParticleSystem::startLifetime_);
  f.Add("startSpeed", &ParticleSystem::startSpeed_);
  f.Add("startSize", &ParticleSystem::startSize_);
  f.Add("startColor", &ParticleSystem::startColor_);
  f.Add("gravityModifier", &ParticleSystem::gravityModifier_);
  f.Add("simulationSpace", &ParticleSystem::simulationSpace_);
  f.Add("maxParticles", &ParticleSystem::maxParticles_);
  f.Add("useUnscaledTime", &ParticleSystem::useUnscaledTime_);
  f.Add("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed_);
  // Stored as int and cast back by randomSeed(), so a seed of 4294967295 appears here as -1.
  f.Add("randomSeed", &ParticleSystem::randomSeed_);
  f.Add("emissionEnabled", &ParticleSystem::emissionEnabled_);
  f.Add("rateOverTime", &ParticleSystem::rateOverTime_);
  f.Add("bursts", &ParticleSystem::bursts_);
  f.Add("shapeEnabled", &ParticleSystem::shapeEnabled_);
  f.Add("shape", &ParticleSystem::shape_);
  f.Add("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled_);
  f.Add("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
  f.Add("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled_);
  f.Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_);
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
  return GetComponent<ParticleSystemRenderer>();
}

// ---- hooks ----

void ParticleSystem::Awake() {
  // A renderer that is already there is kept, along with its settings.
  if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::LateUpdate() {
  // A stopped system keeps stepping until its last particle has died; Advance emits nothing for
  // it.
  if (state_ == State::Paused || (state_ == State::Stopped && particles_.empty())) return;
  Advance(useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// ---- playback ----

void ParticleSystem::ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& action) {
  action(*this);
  if (!withChildren) return;
  GameObject* object = gameObject();
  for (size_t i = 0; object && i < object->childCount(); ++i)
    for (ParticleSystem* child : object->GetChild(i)->GetComponentsInChildren<ParticleSystem>())
      action(*child);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing) s.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForEach(withChildren, [t, restart](ParticleSystem& s) { s.SimulateSelf(t, restart); });
}

void ParticleSystem::PlaySelf() {
  // Resuming keeps the clock, the credit and the random sequence; only a start from stopped
  // rewinds. A system already playing is left alone.
  if (state_ == State::Paused) {
    state_ = State::Playing;
  } else if (state_ == State::Stopped) {
    Rewind();
    state_ = State::Playing;
    emitting_ = true;
  }
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
  state_ = State::Stopped;
  emitting_ = false;
}

void ParticleSystem::SimulateSelf(float t, bool restart) {
  if (restart) particles_.clear();
  // Without restart, a playing or paused system carries on from its current time.
  if (restart || state_ == State::Stopped) {
    Rewind();
    emitting_ = true;
  }
  // Advance emits only in the Playing state, so it is set for the step and turned to Paused
  // afterwards. If the cycle ended and the last particle died within t, Advance has set Stopped,
  // and that stays.
  state_ = State::Playing;
  Advance(t);
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Rewind() {
  time_ = 0;
  rateCredit_ = 0;
  seedDue_ = true;
}

// ---- simulation ----

void ParticleSystem::Advance(double dt) {
  // A step of zero leaves the seed due, so seed settings made after Simulate(0) still count.
  if (dt <= 0) return;
  if (seedDue_) {
    random_.Seed(useAutoRandomSeed_ ? Random::Shared().NextUInt() : randomSeed());
    seedDue_ = false;
  }
  // Runs before emission, because Spawn already ages new particles by their own share of the step.
  AgeParticles(static_cast<float>(dt));
  const double duration = std::max<double>(duration_, kMinDuration);
  double left = dt;
  // Each pass covers the part of the step that fits in the current cycle. With a duration of 5,
  // time_ at 4.9 and a step of 0.3, the first pass emits for 0.1 seconds with 0.2 left over; a
  // looping system then emits for 0.2 from the start of the next cycle.
  while (state_ == State::Playing && emitting_ && left > 0) {
    // A duration shortened under a running cycle ends that cycle now.
    const double span = std::clamp(duration - time_, 0.0, left);
    left -= span;
    EmitDue(time_, time_ + span, left);
    time_ += span;
    if (time_ < duration) continue;
    if (loop_) {
      time_ = 0;
    } else {
      time_ = duration;
      emitting_ = false;
    }
  }
  // A looping system keeps emitting_ set, so it goes on playing even with no particles out.
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
  for (Particle& p : particles_) Tint(p);
}

void ParticleSystem::AgeParticles(float dt) {
  for (Particle& p : particles_) Age(p, dt);
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::Age(Particle& p, float dt) const {
  // Velocity changes before position, so the new speed counts for the whole step: from rest, with
  // a modifier of 1 and dt 0.1, velocity.y becomes -0.981 and the particle drops 0.0981.
  p.remainingLifetime -= dt;
  p.velocity.y -= kGravity * gravityModifier_ * dt;
  p.position += p.velocity * dt;
}

void ParticleSystem::EmitDue(double from, double to, double after) {
  // While emission is off no credit builds up, so turning it on again brings no backlog.
  if (!emissionEnabled_) return;
  const float rate = rateOverTime_.Evaluate(NormalizedCycleTime(), random_.Value());
  if (rate > 0) {
    // At rate 10 over [0, 0.25) from no credit, 2.5 particles are owed: two are born, at 0.1 and
    // 0.2, and 0.5 carries over. The next window then reaches its first whole particle 0.05
    // seconds in.
    const double owedBefore = rateCredit_;
    rateCredit_ += rate * (to - from);
    const int due = static_cast<int>(std::floor(rateCredit_ + kCreditSlack));
    for (int k = 1; k <= due; ++k) {
      // The moment the k-th whole particle of credit was reached.
      const double born = std::clamp(from + (k - owedBefore) / rate, from, to);
      Spawn(static_cast<float>(to - born + after));
    }
    // The slack can round up, which leaves the credit a hair below zero; the next window makes up
    // for it.
    rateCredit_ -= due;
  }
  EmitBursts(from, to, after);
}

void ParticleSystem::EmitBursts(double from, double to, double after) {
  const double duration = std::max<double>(duration_, kMinDuration);
  for (const ParticleBurst& burst : bursts_) {
    const double interval = std::max<double>(burst.repeatInterval, kMinRepeatInterval);
    // The first repeat that can fall in [from, to).
    const int first = std::max(0, static_cast<int>(std::ceil((from - burst.time) / interval)) - 1);
    // first starts one repeat early to allow for rounding, and the check against from drops what
    // is too soon. With time 0, interval 0.5 and from 1, k starts at 1 (0.5, skipped) and k = 2
    // fires at 1.
    for (int k = first; burst.cycleCount <= 0 || k < burst.cycleCount; ++k) {
      const double at = burst.time + k * interval;
      if (at >= to || at >= duration) break;
      if (at < from) continue;
      if (burst.probability < 1 && random_.Value() >= burst.probability) continue;
      // time_ still stands at the start of the window, so the burst's own moment is used for the
      // curve.
      const float drawn = burst.count.Evaluate(static_cast<float>(at / duration), random_.Value());
      // Halves round away from zero, so 2.5 gives 3; a negative count gives none.
      const long count = std::max(0L, std::lround(drawn));
      for (long c = 0; c < count; ++c) Spawn(static_cast<float>(to - at + after));
    }
  }
}

void ParticleSystem::Spawn(float age) {
  // Particles over the limit are dropped, not postponed: the caller spends the credit all the
  // same.
  if (particleCount() >= maxParticles_) return;
  // time_ moves on only after EmitDue, so particles of one window all read their settings at the
  // window's start.
  const float t = NormalizedCycleTime();
  const EmitPoint at = shapeEnabled_ ? SampleShape(shape_, random_) : EmitPoint{Vector3::zero(), {0, 1, 0}};
  Particle p;
  p.startLifetime = startLifetime_.Evaluate(t, random_.Value());
  p.remainingLifetime = p.startLifetime;
  p.velocity = at.direction * startSpeed_.Evaluate(t, random_.Value());
  p.position = at.position;
  if (simulationSpace_ == SimulationSpace::World && gameObject())
    p.position += ObjectPlacement::WorldPosition(*gameObject());
  p.startSize = startSize_.Evaluate(t, random_.Value());
  p.startColor = startColor_.Evaluate(t, random_.Value());
  p.randomValue = random_.Value();
  Age(p, age);
  // A particle whose life is shorter than the rest of the step is never stored, nor is one with a
  // lifetime of 0.
  if (p.remainingLifetime <= 0) return;
  Tint(p);
  particles_.push_back(p);
}

// Works from the start values, not the last result, so calling it again does not compound the tint
// or the scale.
void ParticleSystem::Tint(Particle& p) const {
  const float age = p.normalizedAge();
  p.color =
      colorOverLifetimeEnabled_ ? Multiply(p.startColor, colorOverLifetime_.Evaluate(age)) : p.startColor;
  p.size = p.startSize * (sizeOverLifetimeEnabled_ ? sizeOverLifetime_.Evaluate(age, p.randomValue) : 1.0f);
}

float ParticleSystem::NormalizedCycleTime() const {
  return static_cast<float>(time_ / std::max<double>(duration_, kMinDuration));
}

}  // namespace eng

#pragma once
// Particles emitted over time and in bursts, simulated once a frame (after Update, so that what
// moved the emitter this frame counts) in game time, or in real time when asked. A renderer reads
// particles() and draws them with the ParticleSystemRenderer on the same object, which the system
// adds when its object has none.
//
// States: playing (emitting until a non-looping cycle ends, then until its particles die), paused
// (frozen) and stopped (no emission; particles already out live on). Play, Stop, Pause, Clear and
// Simulate act on the particle systems of the children too unless told otherwise. A system that
// plays on awake starts each time its object is shown; hiding it stops and clears it.
//
// Randomness comes from the system's own seeded source: randomSeed when useAutoRandomSeed is off,
// else a draw from the shared Random at each start, so seeding Random makes a run repeatable.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleShape.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderFieldValues.h"

namespace eng {

// Local: particles move with the emitter. World: they stay where they were emitted.
enum class SimulationSpace { Local, World };
ENG_ENUM_MEMBERS(SimulationSpace, {"Local", SimulationSpace::Local}, {"World", SimulationSpace::World})

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
  ENG_COMPONENT(ParticleSystem)
 public:
  // Gravity at a gravityModifier of 1, in units per second squared, down the y axis.
  static constexpr float kGravity = 9.81f;

  // ---- playback ----
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes every particle; the state stays as it is.
  void Clear(bool withChildren = true);
  // Runs t seconds at once, from the start when restart is set (particles cleared), and leaves the
  // system paused there: Simulate(0) then Play() plays from the start.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // The renderer on the same object; null only while the object has never woken.
  ParticleSystemRenderer* renderer() const;

  // ---- main settings ----
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  const MinMaxCurve& startLifetime() const { return startLifetime_; }
  void SetStartLifetime(MinMaxCurve seconds) { startLifetime_ = std::move(seconds); }
  const MinMaxCurve& startSpeed() const { return startSpeed_; }
  void SetStartSpeed(MinMaxCurve speed) { startSpeed_ = std::move(speed); }
  const MinMaxCurve& startSize() const { return startSize_; }
  void SetStartSize(MinMaxCurve size) { startSize_ = std::move(size); }
  const MinMaxGradient& startColor() const { return startColor_; }
  void SetStartColor(MinMaxGradient color) { startColor_ = std::move(color); }
  float gravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
  SimulationSpace simulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(SimulationSpace space) { simulationSpace_ = space; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool on) { useUnscaledTime_ = on; }
  bool useAutoRandomSeed() const { return useAutoRandomSeed_; }
  void SetUseAutoRandomSeed(bool on) { useAutoRandomSeed_ = on; }
  uint32_t randomSeed() const { return static_cast<uint32_t>(randomSeed_); }
  void SetRandomSeed(uint32_t seed) { randomSeed_ = static_cast<int>(seed); }

  // ---- emission ----
  bool emissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool on) { emissionEnabled_ = on; }
  // Particles per second, over the cycle's normalised time.
  const MinMaxCurve& rateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(MinMaxCurve rate) { rateOverTime_ = std::move(rate); }
  const std::vector<ParticleBurst>& bursts() const { return bursts_; }
  void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }

  // ---- shape ----
  bool shapeEnabled() const { return shapeEnabled_; }
  void SetShapeEnabled(bool on) { shapeEnabled_ = on; }
  const ParticleShape& shape() const { return shape_; }
  void SetShape(ParticleShape shape) { shape_ = shape; }

  // ---- over lifetime (by each particle's normalised age) ----
  bool colorOverLifetimeEnabled() const { return colorOverLifetimeEnabled_; }
  void SetColorOverLifetimeEnabled(bool on) { colorOverLifetimeEnabled_ = on; }
  const Gradient& colorOverLifetime() const { return colorOverLifetime_; }
  void SetColorOverLifetime(Gradient gradient) { colorOverLifetime_ = std::move(gradient); }
  bool sizeOverLifetimeEnabled() const { return sizeOverLifetimeEnabled_; }
  void SetSizeOverLifetimeEnabled(bool on) { sizeOverLifetimeEnabled_ = on; }
  const MinMaxCurve& sizeOverLifetime() const { return sizeOverLifetime_; }
  void SetSizeOverLifetime(MinMaxCurve scale) { sizeOverLifetime_ = std::move(scale); }

  static void DeclareFields(Fields<ParticleSystem>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  enum class State { Stopped, Playing, Paused };

  // This system, then those of the children (active ones) when asked.
  void ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& action);
  void PlaySelf();
  void StopSelf(StopBehavior behavior);
  void SimulateSelf(float t, bool restart);
  // Back to the start of the first cycle; particles stay. The random sequence starts afresh at the
  // next step, so that settings made right after Play (or after AddComponent) count.
  void Rewind();

  // One step of dt seconds: age what is out, emit what is due, move on the cycle, tint.
  void Advance(double dt);
  void AgeParticles(float dt);
  // Emits what falls due in [from, to) of the current cycle (to is at most the duration); after is
  // how much of the step is left beyond to, which the new particles live through too.
  void EmitDue(double from, double to, double after);
  void EmitBursts(double from, double to, double after);
  // A new particle born age seconds before the end of the step.
  void Spawn(float age);
  void Age(Particle& p, float dt) const;
  void Tint(Particle& p) const;
  float NormalizedCycleTime() const;

  State state_ = State::Stopped;
  bool emitting_ = false;
  double time_ = 0;        // seconds into the cycle
  double rateCredit_ = 0;  // particles owed by the rate, fractions included
  bool seedDue_ = true;
  RandomSource random_;
  std::vector<Particle> particles_;

  float duration_ = 5;
  bool loop_ = true;
  bool playOnAwake_ = true;
  MinMaxCurve startLifetime_ = 5;
  MinMaxCurve startSpeed_ = 5;
  MinMaxCurve startSize_ = 1;
  MinMaxGradient startColor_;
  float gravityModifier_ = 0;
  SimulationSpace simulationSpace_ = SimulationSpace::Local;
  int maxParticles_ = 1000;
  bool useUnscaledTime_ = false;
  bool useAutoRandomSeed_ = true;
  int randomSeed_ = 0;

  bool emissionEnabled_ = true;
  MinMaxCurve rateOverTime_ = 10;
  std::vector<ParticleBurst> bursts_;

  bool shapeEnabled_ = true;
  ParticleShape shape_;

  bool colorOverLifetimeEnabled_ = false;
  Gradient colorOverLifetime_;
  bool sizeOverLifetimeEnabled_ = false;
  MinMaxCurve sizeOverLifetime_ = 1;
};

}  // namespace eng

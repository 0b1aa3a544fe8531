/*
 * Plays particle systems frame by frame and checks what they emit, how particles age and move, and
 * how playback control changes both. Most tests build a system through the fixture, switch on just
 * the emission they need, step the engine and count particles. Time is the thread through all of
 * it: a system's clock runs round its duration, places bursts within a cycle and is reset, held or
 * carried on by Play, Pause, Stop and Simulate. Fixed seeds make the random parts repeatable.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/kernel/Random.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace eng::test {
namespace {

class ParticleSystemTest : public RenderTest {
 protected:
  // A seeded, looping system that emits only what the test asks for.
  static ParticleSystem* MakeSystem(const std::string& name = "Effect", GameObject* parent = nullptr) {
    ParticleSystem* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->SetUseAutoRandomSeed(false);
    ps->SetRandomSeed(7);
    ps->SetRateOverTime(0);
    // A hundred seconds outlasts what the tests play, so the particle count equals the number
    // emitted unless a test sets a shorter life.
    ps->SetStartLifetime(100);
    ps->SetDuration(1);
    return ps;
  }
  // By default a burst fires once a cycle. A cycle count of 0 repeats it at the interval until the
  // cycle ends.
  static ParticleBurst Burst(float time, float count, int cycles = 1, float interval = 0.01f) {
    ParticleBurst b;
    b.time = time;
    b.count = count;
    b.cycleCount = cycles;
    b.repeatInterval = interval;
    return b;
  }
};

// Emission must depend on the time passed, not on the number of frames: at 10 a second, 60 short
// frames and one long frame both give 10 particles.
TEST_F(ParticleSystemTest, EmitsItsRateWhateverTheFrameLength) {
  for (float frame : {1.0f / 60, 0.1f, 0.25f, 1.0f}) {
    SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
    ParticleSystem* ps = MakeSystem();
    ps->SetRateOverTime(10);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    // Adding a half rounds to the nearest whole number of frames, so a quotient just below one
    // doesn't lose a frame.
    Frames(static_cast<int>(1 / frame + 0.5f), frame);
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(static_cast<int>(2 / frame + 0.5f), frame);
    EXPECT_EQ(ps->particleCount(), 30) << "and goes on in the next cycles";
    DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, RateEmittedParticlesAreAsOldAsTheirMomentOfBirth) {
  ParticleSystem* ps = MakeSystem();
  ps->SetRateOverTime(4);
  ps->SetStartLifetime(2);
  Frames(1, 1.0f);
  ASSERT_EQ(ps->particleCount(), 4);
  // Born at 0.25, 0.5, 0.75 and 1.0 s of a single one-second frame.
  EXPECT_FLOAT_EQ(ps->particles()[0].remainingLifetime, 1.25f);
  EXPECT_FLOAT_EQ(ps->particles()[3].remainingLifetime, 2.0f);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInEveryCycle) {
  struct Case {
    const char* what;
    ParticleBurst burst;
    std::vector<std::pair<float, int>> countsAfter;  // seconds played, particles out
  };
  // The third case fires two particles at 0.2, 0.3 and 0.4 s, six in all, and two more at 1.2 s in
  // the next cycle. The last fires at 0.5, 0.7 and 0.9 s, then again from 1.5 s.
  const Case cases[] = {
      {"once a cycle", Burst(0.5f, 5), {{0.4f, 0}, {0.6f, 5}, {1.4f, 5}, {1.6f, 10}}},
      {"at the start of each cycle", Burst(0, 3), {{0.1f, 3}, {0.9f, 3}, {1.1f, 6}}},
      {"three times, 0.1 s apart", Burst(0.2f, 2, 3, 0.1f), {{0.25f, 2}, {0.35f, 4}, {0.9f, 6}, {1.25f, 8}}},
      {"repeating to the end of the cycle", Burst(0.5f, 1, 0, 0.2f), {{0.95f, 3}, {1.0f, 3}, {1.55f, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = MakeSystem();
    ps->SetBursts({c.burst});
    float played = 0;
    for (const auto& [at, count] : c.countsAfter) {
      // Play only moves forward, so the times of a case must rise. The slack absorbs the rounding
      // of summed 0.05 steps, which could otherwise cause one frame too many.
      while (played < at - 1e-4f) {
        Engine::Frame(0.05f);
        played += 0.05f;
      }
      EXPECT_EQ(ps->particleCount(), count) << "after " << at << " s";
    }
    DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, BurstProbabilityAndRandomCountsComeFromTheSeed) {
  const auto run = [this](uint32_t seed) {
    ParticleSystem* ps = MakeSystem();
    ps->SetRandomSeed(seed);
    // The burst repeats every 0.1 s through the cycle. Each firing happens with a chance of a half
    // and then emits between 0 and 10 particles.
    ParticleBurst b = Burst(0, 0, 0, 0.1f);
    b.count = MinMaxCurve(0, 10);
    b.probability = 0.5f;
    ps->SetBursts({b});
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) {
      Engine::Frame(0.1f);
      // Totals are noted after each frame, so two runs are equal only if the same firings emitted
      // the same numbers, not just the same sum.
      counts.push_back(ps->particleCount());
    }
    DestroyImmediate(ps->gameObject());
    return counts;
  };
  const std::vector<int> first = run(3);
  EXPECT_EQ(run(3), first);
  EXPECT_NE(run(4), first);
  EXPECT_GT(first.back(), 0);
  // Ten firings at the full count of ten would give 100.
  EXPECT_LT(first.back(), 100) << "some firings emitted less than the most, or nothing";
}

TEST_F(ParticleSystemTest, ParticlesAreRepeatableFromTheSeedOrTheSharedRandom) {
  const auto snapshot = [this](bool autoSeed) {
    ParticleSystem* ps = MakeSystem();
    ps->SetUseAutoRandomSeed(autoSeed);
    ps->SetStartSpeed(MinMaxCurve(1, 5));
    ps->SetStartSize(MinMaxCurve(0.5f, 2));
    ps->SetShape({ParticleShapeType::Circle, 0, 3, {}});
    ps->SetRateOverTime(20);
    Run(0.5f);
    // The particles are copied out because the system is destroyed before they are compared.
    std::vector<Particle> out = ps->particles();
    DestroyImmediate(ps->gameObject());
    return out;
  };
  const auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].size != b[i].size)
        return false;
    return true;
  };

  const std::vector<Particle> seeded = snapshot(false);
  ASSERT_EQ(seeded.size(), 10u);
  EXPECT_TRUE(same(snapshot(false), seeded));
  EXPECT_NE(seeded[0].position, seeded[1].position);
  EXPECT_NE(seeded[0].size, seeded[1].size);

  // With an automatic seed the system draws from the shared random stream. It is seeded again
  // before the second run, which would otherwise start wherever the first had left the stream.
  Random::Seed(11);
  const std::vector<Particle> shared = snapshot(true);
  Random::Seed(11);
  EXPECT_TRUE(same(snapshot(true), shared));
  EXPECT_FALSE(same(shared, seeded));
}

TEST_F(ParticleSystemTest, ParticlesExpireAndAFinishedSystemStops) {
  ParticleSystem* ps = MakeSystem();
  ps->SetLoop(false);
  ps->SetDuration(0.2f);
  ps->SetStartLifetime(0.5f);
  ps->SetBursts({Burst(0, 4)});
  // After 0.4 s the 0.2 s cycle is long over, but the particles have 0.1 s left. Two more frames
  // outlive them, and only then does the system count as stopped.
  Frames(4, 0.1f);
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_FALSE(ps->isEmitting()) << "the cycle is over";
  EXPECT_TRUE(ps->isPlaying()) << "while its particles live";
  EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.1f, 1e-5f);
  Frames(2, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  Frames(20, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0) << "a non-looping system does not start again by itself";
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnAndClearRemovesThem) {
  ParticleSystem* ps = MakeSystem();
  ps->SetRateOverTime(10);
  ps->SetStartLifetime(1);
  Frames(5, 0.1f);
  ASSERT_EQ(ps->particleCount(), 5);

  ps->Stop();
  // An explicit Stop counts as stopped at once, though five particles are still out.
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->isEmitting());
  Frames(3, 0.1f);
  EXPECT_EQ(ps->particleCount(), 5) << "no new ones, the old ones live on";
  // The newest particle was born at the moment of stopping with a life of 1 s, and 0.3 s have
  // passed.
  EXPECT_NEAR(ps->particles().back().remainingLifetime, 0.7f, 1e-5f) << "and keep ageing";
  Frames(8, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  Frames(5, 0.1f);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "clearing keeps the system playing";
  Frames(2, 0.1f);
  EXPECT_EQ(ps->particleCount(), 2);

  ps->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, PlayAfterStopStartsAFreshCycle) {
  ParticleSystem* ps = MakeSystem();
  ps->SetBursts({Burst(0.5f, 1)});
  Frames(7, 0.1f);
  ASSERT_EQ(ps->particleCount(), 1);
  ps->Stop();
  ps->Play();
  // Play after Stop begins at time 0. Had the clock gone on from 0.7 s, the burst would not come
  // until 1.5 s and the last count here would stay at 1.
  EXPECT_EQ(ps->time(), 0);
  Frames(4, 0.1f);
  EXPECT_EQ(ps->particleCount(), 1) << "the burst waits for its time again";
  Frames(2, 0.1f);
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleSystemTest, ShorteningTheDurationEndsTheRunningCycle) {
  ParticleSystem* ps = MakeSystem();
  ps->SetBursts({Burst(0, 1)});
  Frames(6, 0.1f);
  // The clock stands at 0.6 s, already past the new end. The next frame starts a cycle from 0,
  // fires its burst and leaves the clock at 0.1 s, without carrying over the excess.
  ps->SetDuration(0.5f);
  Frames(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 2) << "the next cycle began at once";
  EXPECT_NEAR(ps->time(), 0.1f, 1e-5f);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* ps = MakeSystem();
  ps->SetRateOverTime(10);
  Frames(3, 0.1f);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  const Vector3 where = ps->particles()[0].position;
  Frames(10, 0.1f);
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_EQ(ps->particles()[0].position, where);
  ps->Play();
  Frames(2, 0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  // The clock reads 0.3 s before the pause plus 0.2 s after it; unlike Stop, Pause doesn't reset
  // it.
  EXPECT_NEAR(ps->time(), 0.5f, 1e-5f) << "it resumed where it paused";
}

TEST_F(ParticleSystemTest, SimulateFromTheStartLeavesItPausedUntilPlay) {
  ParticleSystem* ps = MakeSystem();
  ps->SetRateOverTime(10);
  Frames(8, 0.1f);
  // Simulate restarts by default, so simulating 0 seconds rewinds the system to an empty start.
  ps->Simulate(0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(ps->time(), 0);
  EXPECT_TRUE(ps->isPaused());
  Frames(3, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  Frames(3, 0.1f);
  EXPECT_EQ(ps->particleCount(), 3);

  // At 10 a second, 0.45 s gives 4 births. Going on for 0.5 s reaches 0.95 s and 9 births, so the
  // unfinished part of a birth interval carries over between calls.
  ps->Simulate(0.45f);
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_NEAR(ps->time(), 0.45f, 1e-6f);
  ps->Simulate(0.5f, true, false);
  EXPECT_EQ(ps->particleCount(), 9) << "without restart it goes on from where it was";
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowEachParticlesAge) {
  ParticleSystem* ps = MakeSystem();
  // The cycle must outlast the particle's two seconds, or the burst at 0 would fire again and add
  // a second one.
  ps->SetDuration(10);
  ps->SetStartLifetime(2);
  ps->SetBursts({Burst(0, 1)});
  ps->SetStartColor(Color{1, 1, 1, 0.5f});
  ps->SetStartSize(4);
  ps->SetColorOverLifetimeEnabled(true);
  ps->SetColorOverLifetime(Gradient({{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1}}, {}));
  ps->SetSizeOverLifetimeEnabled(true);
  ps->SetSizeOverLifetime(MinMaxCurve(1, AnimationCurve::Linear(0, 1, 1, 0)));

  struct Case {
    float age;  // the fraction of the particle's two-second life
    Color color;
    float size;
  };
  // At age 0.25 the colour is halfway from red to green, its alpha is 1 * 0.5, and the size is 4 *
  // 0.75 = 3.
  const Case cases[] = {
      {0.00005f, {1, 0, 0, 0.5f}, 4},
      {0.25f, {0.5f, 0.5f, 0, 0.5f}, 3},
      {0.5f, {0, 1, 0, 0.5f}, 2},
      {0.99995f, {0, 0, 1, 0.5f}, 0},
  };
  for (const Case& c : cases) {
    // Each call starts over from 0, so the ages in the table needn't build on each other.
    ps->Simulate(c.age * 2);
    ASSERT_EQ(ps->particleCount(), 1) << "at " << c.age;
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.normalizedAge(), c.age, 1e-4f);
    EXPECT_NEAR(p.color.r, c.color.r, 1e-3f) << "at " << c.age;
    EXPECT_NEAR(p.color.g, c.color.g, 1e-3f) << "at " << c.age;
    EXPECT_NEAR(p.color.b, c.color.b, 1e-3f) << "at " << c.age;
    EXPECT_NEAR(p.color.a, c.color.a, 1e-3f) << "the start colour's alpha tints it";
    EXPECT_NEAR(p.size, c.size, 1e-3f) << "at " << c.age;
    // The start colour stays as it was emitted; the current colour is worked out beside it.
    EXPECT_EQ(p.startColor, Color(1, 1, 1, 0.5f));
  }
  ps->Simulate(2);
  EXPECT_EQ(ps->particleCount(), 0) << "gone at the end of its life";
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesGameTimeSystemsOnly) {
  ParticleSystem* game = MakeSystem("Game");
  ParticleSystem* real = MakeSystem("Real");
  // Unscaled time ignores the time scale, so this system emits 3 + 5 = 8 while the other stays at
  // 3.
  real->SetUseUnscaledTime(true);
  for (ParticleSystem* ps : {game, real}) {
    ps->SetRateOverTime(10);
    ps->SetStartSpeed(1);
  }
  Frames(3, 0.1f);
  Time::SetTimeScale(0);
  const Vector3 where = game->particles()[0].position;
  Frames(5, 0.1f);
  EXPECT_EQ(game->particleCount(), 3);
  EXPECT_EQ(game->particles()[0].position, where);
  EXPECT_EQ(real->particleCount(), 8);
  Time::SetTimeScale(1);
  Frames(1, 0.1f);
  EXPECT_EQ(game->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ShowingRestartsAndHidingStopsAndClears) {
  ParticleSystem* ps = MakeSystem();
  ps->SetRateOverTime(10);
  Frames(5, 0.1f);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->time(), 0);

  // The flag is read when the object is next shown, so hiding and showing it is what puts it to
  // the test.
  ps->SetPlayOnAwake(false);
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isStopped()) << "without play on awake it waits for Play";
}

TEST_F(ParticleSystemTest, PlaybackReachesChildSystemsUnlessToldNot) {
  ParticleSystem* parent = MakeSystem("Effect");
  ParticleSystem* child = MakeSystem("Sparks", parent->gameObject());
  ParticleSystem* grandchild = MakeSystem("Dust", child->gameObject());
  ParticleSystem* hidden = MakeSystem("Hidden", parent->gameObject());
  hidden->gameObject()->SetActive(false);

  parent->Stop();
  EXPECT_TRUE(child->isStopped());
  EXPECT_TRUE(grandchild->isStopped());
  // Play(false) starts this system alone, while the plain call goes down through all levels of
  // active children.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isStopped());
  parent->Play();
  EXPECT_TRUE(grandchild->isPlaying());
  EXPECT_TRUE(hidden->isStopped()) << "hidden systems are left alone";
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    ParticleSystem* ps = MakeSystem();
    Spot* spot = ps->gameObject()->AddComponent<Spot>();
    spot->position = {100, 50, 0};
    ps->SetSimulationSpace(space);
    ps->SetShapeEnabled(false);
    ps->SetStartSpeed(10);
    ps->SetBursts({Burst(0, 1)});
    Frames(1, 0.5f);
    // The emitter moves while the particle is in flight. In world space the particle rises from
    // (100, 50) to (100, 60) regardless; in local space its position is relative to the emitter,
    // so it reads (0, 10).
    spot->position = {300, 50, 0};
    Frames(1, 0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Vector3 expected = space == SimulationSpace::World ? Vector3{100, 60, 0} : Vector3{0, 10, 0};
    EXPECT_EQ(ps->particles()[0].position, expected) << "flies up from the emitter either way";
    DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, GravityPullsAndMaxParticlesCaps) {
  ParticleSystem* ps = MakeSystem();
  ps->SetShapeEnabled(false);
  ps->SetStartSpeed(0);
  ps->SetGravityModifier(2);
  ps->SetMaxParticles(3);
  ps->SetBursts({Burst(0, 5)});
  Frames(1, 0.5f);
  EXPECT_EQ(ps->particleCount(), 3);
  // With no start speed, gravity at twice its strength for half a second gives exactly one
  // kGravity of downward speed.
  EXPECT_FLOAT_EQ(ps->particles()[0].velocity.y, -ParticleSystem::kGravity);
}

TEST_F(ParticleSystemTest, ComesWithOneRendererForItsMaterials) {
  ParticleSystem* ps = MakeSystem();
  ParticleSystemRenderer* r = ps->renderer();
  ASSERT_NE(r, nullptr);
  // The system brings its renderer along, so no code needs to add one.
  EXPECT_EQ(ps->gameObject()->GetComponents<ParticleSystemRenderer>().size(), 1u);
  r->SetSortingLayerName("Popup");
  r->SetSortingOrder(30);
  auto trail = std::make_shared<Material>();
  r->SetTrailMaterial(trail);
  r->material()->SetVector("_ClipRect", {1, 2, 3, 4});
  r->trailMaterial()->EnableKeyword("UI_CLIP");
  EXPECT_EQ(r->sortingLayerID(), 2);
  EXPECT_TRUE(trail->IsKeywordEnabled("UI_CLIP")) << "the trail material is shared";
}

}  // namespace
}  // namespace eng::test

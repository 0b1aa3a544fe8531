#pragma once
// A fresh engine per test with the render components registered, whole frames of a given length,
// and a stand-in placement: objects sit where their Spot says.
#include <gtest/gtest.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Time.h"
#include "engine/render/ObjectPlacement.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderSettings.h"

namespace eng::test {

// Where its object is in the world, for tests that move emitters.
class Spot : public Component {
  ENG_COMPONENT(Spot)
 public:
  Vector3 position;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    RenderSettings::Reset();
    RegisterRenderComponents();
    ObjectPlacement::SetWorldPositionSource([](const GameObject& object) {
      const Spot* spot = object.GetComponent<Spot>();
      return spot ? spot->position : Vector3::zero();
    });
  }
  void TearDown() override {
    ObjectPlacement::SetWorldPositionSource(nullptr);
    Engine::Reset();
  }

  static void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) Engine::Frame(seconds);
  }
  // Frames of 1/60 s for about that many seconds.
  static void Run(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f), 1.0f / 60); }
};

}  // namespace eng::test

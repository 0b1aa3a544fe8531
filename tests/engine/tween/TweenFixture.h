#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/tween/Tweens.h"

namespace eng::test {

// Binary frame length: positions add up exactly, so a tween ends on a known frame.
inline constexpr float kFrame = 1.0f / 64;

// A fresh engine and no tweens per test.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tweens::KillAll();
    Engine::Reset();
  }
  void TearDown() override {
    Tweens::KillAll();
    Engine::Reset();
  }
  static void Frames(int n, float delta = kFrame) {
    for (int i = 0; i < n; ++i) Engine::Frame(delta);
  }
};

// Something for tweens to animate; counts every write so that a test can tell it was left alone.
class Dial : public Component {
  ENG_COMPONENT(Dial)
 public:
  float value = 0;
  int writes = 0;
};

inline Dial* MakeDial(float value = 0, const char* name = "dial") {
  Dial* dial = GameObject::Create(name)->AddComponent<Dial>();
  dial->value = value;
  return dial;
}

// A linear tween of the dial's value (the default ease would hide the timing).
inline Tween Turn(Dial* dial, float end, float duration) {
  return Tweens::To(
             dial, std::function<float()>([dial] { return dial->value; }),
             [dial](float v) {
               dial->value = v;
               ++dial->writes;
             },
             end, duration)
      .SetEase(Ease::Linear);
}

}  // namespace eng::test

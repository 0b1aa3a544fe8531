/*
 * Shared support for the engine tests: a fixture that resets the engine around each test, and a
 * component that appends its hook calls to one static list. A test adds the component to an
 * object, drives frames and compares the list. The fixture itself does not touch the list, so a
 * test that reads it has to clear it first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/kernel/SceneManager.h"

namespace eng::test {

// A fresh engine per test; records hook calls in order.
class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override {
    Engine::Reset();
    SceneManager::Reset();
  }
  // 1/64 is exact in binary floating point, so the frames add up without drift: 64 of them make
  // exactly 1.0 second.
  void Frames(int n, float delta = 1.0f / 64) {
    for (int i = 0; i < n; ++i) Engine::Frame(delta);
  }
};

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<tag>.<Hook>" for every hook it receives.
class Recorder : public Component {
  ENG_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  std::string tag_;

 protected:
  void Note(const char* hook) { Journal().push_back(tag_ + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus1" : "Focus0"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause1" : "Pause0"); }
};

}  // namespace eng::test

/*
 * Sets up and clears the surroundings of a game test: the engine's global state is reset, the
 * application paths point at a temporary folder and the repository content, and a headless backend
 * runs the frames. Tear-down resets the engine while the folder and the backend still exist, and
 * only then lets go of both. The touch helpers build short timelines that the backend plays.
 */
#include "tests/harness/GameHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Screen.h"

namespace quor::test {

std::filesystem::path GameHarness::SourceDir() {
  if (const char* dir = std::getenv("QUOR_SOURCE_DIR"); dir && *dir) return dir;
  // This file is tests/harness/GameHarness.cpp, and the build passes absolute source paths.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

void GameHarness::ResetEngine() {
  eng::Tweens::KillAll();  // before the objects go, so no tween outlives its test
  eng::Engine::Reset();
  eng::SceneManager::Reset();
  eng::Input::Reset();
  eng::Screen::Reset();
  eng::Application::SetTargetFrameRate(-1);
}

void GameHarness::SetUp() {
  ResetEngine();
  folder_.emplace("quor-test");
  // A failure here returns from SetUp at once, leaving the paths unset and backend_ null.
  ASSERT_FALSE(folder_->path().empty()) << "no temporary persistent folder";
  eng::Application::SetPersistentDataPath(folder_->path());
  eng::Application::SetContentPath(SourceDir() / "content");
  backend_ = std::make_unique<eng::HeadlessBackend>();
}

void GameHarness::TearDown() {
  // Objects may still save into the folder while they are destroyed.
  ResetEngine();
  eng::Application::SetPersistentDataPath({});
  eng::Application::SetContentPath({});
  backend_.reset();
  folder_.reset();
}

bool GameHarness::BootScene(const std::string& name) {
  if (!eng::SceneManager::LoadScene(name)) {
    ADD_FAILURE() << "scene '" << name << "' is not registered";
    return false;
  }
  return true;
}

void GameHarness::BootScene(const std::string& name, std::function<void()> build) {
  eng::SceneManager::Register(name, std::move(build));
  BootScene(name);
}

int GameHarness::StepSeconds(double seconds) {
  const double delta = backend_->delta();
  // At 1/60 s per frame, 0.1 s gives 6 frames; at 0.25 s per frame it rounds to 0 and is raised to
  // 1. A zero delta can't be divided by, so a single frame runs.
  const int frames = delta > 0 ? std::max(1, static_cast<int>(std::lround(seconds / delta))) : 1;
  return Step(frames);
}

void GameHarness::TapAt(float x, float y, int fingerId) {
  HoldAt(x, y, backend_->delta(), fingerId);
}

void GameHarness::HoldAt(float x, float y, double seconds, int fingerId) {
  Play(eng::InputTimeline().Down(0, fingerId, {x, y}).Up(seconds, fingerId));
}

}  // namespace quor::test

/*
 * Keeps a table of scene builders and switches between them, either at once or through a queue
 * that Step works off. The first registration hands Step to the engine, and each Step advances
 * only the load at the front of the queue. Both ways of loading end in Switch, which clears the
 * old objects, runs the builder and then tells the listeners. The queue, listeners and active name
 * live in one shared state.
 */
#include "engine/kernel/SceneManager.h"

#include <map>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"

namespace eng {
namespace {

struct SceneState {
  std::map<std::string, std::function<void()>> builders;
  std::vector<std::shared_ptr<AsyncOperation>> pending;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
  int nextListenerId = 1;
  std::string active;
  bool stepInstalled = false;
};

SceneState& State() {
  static SceneState state;
  return state;
}

}  // namespace

void SceneManager::Register(const std::string& name, std::function<void()> build) {
  SceneState& s = State();
  s.builders[name] = std::move(build);
  if (!s.stepInstalled) {
    Engine::SetSceneStep(&SceneManager::Step);
    s.stepInstalled = true;
  }
}

bool SceneManager::Exists(const std::string& name) { return State().builders.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  State().pending.push_back(op);
  return op;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  Switch(name);
  return true;
}

const std::string& SceneManager::activeSceneName() { return State().active; }

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  SceneState& s = State();
  s.listeners.emplace_back(s.nextListenerId, std::move(listener));
  return s.nextListenerId++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  std::erase_if(State().listeners, [id](const auto& l) { return l.first == id; });
}

// Builders, the installed step and the id counter survive, so an id handed out before a reset
// never matches a listener added after it.
void SceneManager::Reset() {
  SceneState& s = State();
  s.pending.clear();
  s.active.clear();
  s.listeners.clear();
}

void SceneManager::Step() {
  SceneState& s = State();
  if (s.pending.empty()) return;
  // Loads run one after the other, in the order they were asked for.
  std::shared_ptr<AsyncOperation> op = s.pending.front();
  ++op->framesWaited_;
  // With kLoadFrames at 3, progress reads 0.3 and 0.6, and the third step switches. Two loads
  // queued together therefore switch on steps 3 and 6.
  if (op->framesWaited_ < kLoadFrames) {
    op->progress_ = 0.9f * op->framesWaited_ / kLoadFrames;
    return;
  }
  // Off the queue before the switch, since the builder or a listener may queue or reset loads; the
  // local pointer keeps the operation alive.
  s.pending.erase(s.pending.begin());
  Switch(op->sceneName_);
  op->progress_ = 1;
  op->isDone_ = true;
  if (op->completed_) op->completed_();
}

void SceneManager::Switch(const std::string& name) {
  SceneState& s = State();
  Engine::DestroySceneObjects();
  s.active = name;
  // Called through a copy, so a builder may register its own name again while it runs.
  std::function<void()> build = s.builders[name];
  build();
  // A copy, so listeners may add or remove listeners; one removed during this round is still
  // called in it.
  auto listeners = s.listeners;
  for (auto& [id, listener] : listeners) listener(name);
}

}  // namespace eng

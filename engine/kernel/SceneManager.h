#pragma once
// Named scenes. Loading one destroys every root object not kept across scene loads and builds
// the new scene; the asynchronous form reports progress over a few frames first.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  // Called once, when the scene has been built.
  void SetCompleted(std::function<void()> callback) { completed_ = std::move(callback); }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool isDone_ = false;
  int framesWaited_ = 0;
  std::string sceneName_;
  std::function<void()> completed_;
};

class SceneManager {
 public:
  // Frames an asynchronous load reports progress before the switch.
  static constexpr int kLoadFrames = 3;

  // A scene is built by code (its objects are created under no parent).
  static void Register(const std::string& name, std::function<void()> build);
  static bool Exists(const std::string& name);
  // Answers null and logs when the scene is unknown.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Switches now; false when the scene is unknown.
  static bool LoadScene(const std::string& name);
  static const std::string& activeSceneName();

  // Listeners are told the name of every scene that finished loading.
  static int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  static void RemoveSceneLoadedListener(int id);

  // Forgets queued loads and the active name (tests); registrations stay.
  static void Reset();

 private:
  static void Step();
  static void Switch(const std::string& name);
};

}  // namespace eng

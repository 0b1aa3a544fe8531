#pragma once
// Base of the component managers: the instance is found in the scene or made on first access,
// kept across scene loads, and initialised once per type and process.
#include <mutex>
#include <string>

#include "Debuger/GameLog.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"

template <class T>
class MonoSingleton : public eng::Component {
 public:
  static T* Instance() {
    std::lock_guard lock(_lock);
    if (!_instance) {
      _instance = eng::Engine::FindObjectOfType<T>();
      if (!_instance) {
        eng::GameObject* go = eng::GameObject::Create();
        T* created = go->AddComponent<T>();
        _instance = created;
        go->SetName(std::string(T::kTypeName) + "(Singleton) ");
        eng::DontDestroyOnLoad(go);
        GameLog::Debug("[Singleton] An instance of " + std::string(T::kTypeName) + " is needed in the scene, so '" +
                       go->name() + "' was created with DontDestroyOnLoad.");
      } else {
        GameLog::Debug("[Singleton] Using instance already created: " + _instance->gameObject()->name());
      }
      if (!_isInitialized && _instance) {
        _isInitialized = true;
        _instance->Init();
      }
    }
    return _instance;
  }

 protected:
  virtual void Init() {}

  // The creation hook.
  void Awake() override {
    if (!_instance) {
      _instance = static_cast<T*>(this);
    } else if (_instance != this) {
      GameLog::Error("Another instance of " + std::string(TypeName()) + " is already exist! Destroying self...");
      eng::DestroyImmediate(this);
      return;
    }
    if (!_isInitialized) {
      eng::DontDestroyOnLoad(gameObject());
      _isInitialized = true;
      Init();
    }
  }

  // Only the live instance clears the slot: a duplicate that destroyed itself leaves it alone.
  void OnDestroy() override {
    std::lock_guard lock(_lock);
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
  static inline std::recursive_mutex _lock;
  static inline bool _isInitialized = false;
};

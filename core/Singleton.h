#pragma once
// Base of the plain managers: one instance per type, made on first access.
// Instance never calls Init: the owner initialises the managers that need it.
#include <memory>

template <class T>
class Singleton {
 public:
  static T* Instance() {
    if (!instance) instance.reset(new T());
    return instance.get();
  }

  virtual void Init() {}
  virtual void Update() {}
  virtual void Dispose() {}

  // Drops the instance so that the next access makes a fresh one (tests only).
  static void DestroyInstanceForTest() { instance.reset(); }
  // Ends the instance at shutdown, while the libraries it holds are still up (static
  // destruction runs after their own exit handlers).
  static void ShutDown() { instance.reset(); }

  virtual ~Singleton() = default;

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> instance;
};

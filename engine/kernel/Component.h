#pragma once
// A behaviour attached to a GameObject. The object owns it; everyone else holds a Ref.
//
// Hooks run in this order: Awake (when its object is first active), OnEnable, Start (before the
// first Update), FixedUpdate / Update / LateUpdate each frame while enabled and active, OnDisable,
// OnDestroy. OnApplicationFocus and OnApplicationPause reach every enabled component.
#include <string_view>
#include <vector>

#include "engine/kernel/Object.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Routine.h"

namespace eng {

class GameObject;

// Gives a component class its printable type name, used by templates, logs and lookups.
#define ENG_COMPONENT(Type)                                          \
 public:                                                             \
  static constexpr std::string_view kTypeName = #Type;               \
  std::string_view TypeName() const override { return kTypeName; } \
                                                                     \
 private:

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual std::string_view TypeName() const = 0;

  GameObject* gameObject() const { return gameObject_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine on this component: it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Around SetParent, so that placement components can keep or drop the world position.
  virtual void OnBeforeParentChange(bool /*worldPositionStays*/) {}
  virtual void OnAfterParentChange(bool /*worldPositionStays*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class EngineAccess;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  int updateSlot_ = -1;  // index in the engine's list of enabled components
  std::vector<RoutineHandle> routines_;
};

}  // namespace eng

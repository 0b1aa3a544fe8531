#pragma once
// Base of everything that lives in the scene: a never-reused instance id and the tracker
// through which weak handles learn that it is gone.
#include <cstdint>
#include <memory>

namespace eng {

class Object;

// Shared by an object and every handle to it; the object clears it when destroyed.
struct Tracker {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return instanceId_; }
  // True from Destroy or DestroyImmediate on; the object may still answer until the frame ends.
  bool IsDestroying() const { return destroying_; }

  const std::shared_ptr<Tracker>& GetTracker() const { return tracker_; }

 protected:
  void MarkDestroying() { destroying_ = true; }
  void Untrack() { tracker_->object = nullptr; }

 private:
  friend class EngineAccess;
  uint64_t instanceId_;
  std::shared_ptr<Tracker> tracker_;
  bool destroying_ = false;
};

}  // namespace eng

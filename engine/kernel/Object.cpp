/*
 * Hands out instance ids from one counter and clears the tracker on destruction.
 */
#include "engine/kernel/Object.h"

namespace eng {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), tracker_(std::make_shared<Tracker>()) { tracker_->object = this; }

Object::~Object() { tracker_->object = nullptr; }

}  // namespace eng

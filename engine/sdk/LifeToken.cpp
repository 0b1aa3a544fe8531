/*
 * Posts work to the main-thread queue, wrapped by Guard first.
 */
#include "engine/sdk/LifeToken.h"

#include "engine/sdk/MainThreadQueue.h"

namespace eng {

void LifeToken::Post(std::function<void()> work) const {
  MainThreadQueue::Main().Post(Guard(std::move(work)));
}

}  // namespace eng

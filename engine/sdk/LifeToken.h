#pragma once
// Work queued by an object for later that must not run once the object is gone: an SDK double
// replaced between tests while its callbacks still wait in the main-thread queue.
#include <functional>
#include <memory>

namespace eng {

class LifeToken {
 public:
  LifeToken() = default;
  // Copies are new lives: a copied object does not answer for the original's work.
  LifeToken(const LifeToken&) {}
  LifeToken& operator=(const LifeToken&) { return *this; }

  // work, run only while this token's owner lives.
  std::function<void()> Guard(std::function<void()> work) const {
    return [alive = std::weak_ptr<int>(life_), work = std::move(work)] {
      if (!alive.expired()) work();
    };
  }
  // Guard, then post to the main-thread queue.
  void Post(std::function<void()> work) const;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace eng

/*
 * Runs timers through three lists: new ones wait in addEventList, live ones count down in
 * eventList, and removeEventList marks live ones to drop. Update applies the marks, counts down
 * and fires, drops spent timers, and last of all lets the waiting ones in. Because of this order a
 * callback may create, remove or clear timers without changing the list being walked. Timers are
 * shared with the caller, who keeps the pointer to remove or query them.
 */
#include "core/GameClock.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"

GameClock::ClockEventPtr GameClock::CreateClock(float duration, int loopCount, std::function<void()> callBack,
                                                bool unscale, ClockEventType type) {
  // Only waiting timers are compared, and by exact duration; once the first has gone live, an
  // equal one can be queued again.
  if (type == ClockEventType::AttackMusic) {
    for (const auto& queued : addEventList)
      if (queued && queued->mEventType == ClockEventType::AttackMusic && queued->duration == duration) return nullptr;
  }
  auto ev = std::make_shared<ClockEvent>();
  ev->eventCallback = std::move(callBack);
  ev->duration = duration;
  ev->lastDuration = duration;
  ev->loopCount = loopCount;
  ev->unscaleTime = unscale;
  ev->mEventType = type;
  addEventList.push_back(ev);
  return ev;
}

void GameClock::RemoveClock(const ClockEventPtr& ev) {
  if (!ev) return;
  auto queued = std::find(addEventList.begin(), addEventList.end(), ev);
  if (queued != addEventList.end()) {
    addEventList.erase(queued);
    return;
  }
  // A live timer stays in eventList until the start of the next Update, though IsContain already
  // answers false for it.
  removeEventList.push_back(ev);
}

bool GameClock::IsMarked(const ClockEventPtr& ev) const {
  return std::find(removeEventList.begin(), removeEventList.end(), ev) != removeEventList.end();
}

// A timer still waiting in addEventList also answers false.
bool GameClock::IsContain(const ClockEventPtr& ev) const {
  if (!ev) return false;
  return std::find(eventList.begin(), eventList.end(), ev) != eventList.end() && !IsMarked(ev);
}

void GameClock::ClearAllClock() {
  // Clearing now would free the timer whose callback is running. The delayed clear also takes
  // timers created later in the same tick.
  if (ticking_) {
    clearAfterTick_ = true;
    return;
  }
  ClearNow();
}

void GameClock::ClearNow() {
  eventList.clear();
  addEventList.clear();
  removeEventList.clear();
}

void GameClock::Update() {
  Singleton<GameClock>::Update();

  // 2. Drop what was marked since the last tick.
  std::erase_if(eventList, [this](const ClockEventPtr& ev) { return !ev || IsMarked(ev); });
  removeEventList.clear();

  // 3. Count down and fire. Callbacks may create and mark timers; neither changes this list.
  ticking_ = true;
  for (size_t i = 0; i < eventList.size(); ++i) {
    ClockEvent* ev = eventList[i].get();
    if (!ev || !ev->eventCallback) continue;
    ev->lastDuration -= ev->unscaleTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    if (ev->lastDuration > 0) continue;
    // A negative count repeats without end; a count of 3 fires three times and reaches 0, which
    // marks the timer as spent. The restart uses the full duration without carrying the overshoot:
    // 0.5 s at 0.2 s frames fires every third frame, about 0.6 s apart.
    if (ev->loopCount < 0) {
      ev->lastDuration = ev->duration;
    } else if (ev->loopCount > 0) {
      --ev->loopCount;
      if (ev->loopCount > 0) ev->lastDuration = ev->duration;
    }
    try {
      // A copy: the callback may clear its own timer's callback.
      std::function<void()> callback = ev->eventCallback;
      callback();
    } catch (const std::exception& e) {
      // Without a callback the timer is dropped in step 4, so a failing one does not throw again
      // each round, and the other timers still run.
      ev->eventCallback = nullptr;
      eng::Log::Error(e.what());
    } catch (...) {
      ev->eventCallback = nullptr;
      eng::Log::Error("GameClock: a timer callback threw a value that is not an exception");
    }
  }
  ticking_ = false;

  // 4. Drop spent timers.
  std::erase_if(eventList, [](const ClockEventPtr& ev) { return !ev || !ev->eventCallback || ev->loopCount == 0; });

  // 5. Timers made since the last tick go live.
  for (auto& ev : addEventList) eventList.push_back(std::move(ev));
  // Moving left null pointers behind in the queue; they must go before CreateClock or the next
  // tick uses it.
  addEventList.clear();

  if (clearAfterTick_) {
    clearAfterTick_ = false;
    ClearNow();
  }
}

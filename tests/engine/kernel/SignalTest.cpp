/*
 * Checks a signal's listener list: call order, removal by id, and changes made by listeners while
 * the signal is being invoked.
 */
#include "engine/kernel/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

TEST(SignalTest, ListenersRunInTheOrderAddedUntilRemoved) {
  Signal<int> signal;
  std::vector<std::string> calls;
  const ListenerId a = signal.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
  signal.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
  signal.Invoke(1);
  signal.RemoveListener(a);
  // Removing the same id twice, or one that was never given out, must do nothing; b still runs
  // afterwards.
  signal.RemoveListener(a);
  signal.RemoveListener(12345);
  signal.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(signal.listenerCount(), 1u);
  signal.RemoveAllListeners();
  signal.Invoke(3);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(SignalTest, ChangesDuringInvokeTakeEffectSafely) {
  Signal<> signal;
  std::vector<std::string> calls;
  ListenerId second = 0;
  ListenerId self = 0;
  // The ids are captured by reference because they are known only after AddListener returns, which
  // is before the first Invoke.
  self = signal.AddListener([&] {
    calls.push_back("first");
    signal.RemoveListener(self);    // itself, while it runs
    signal.RemoveListener(second);  // one not reached yet
    signal.AddListener([&] { calls.push_back("added"); });
  });
  second = signal.AddListener([&] { calls.push_back("second"); });
  signal.AddListener([&] { calls.push_back("third"); });

  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}))
      << "a listener added now waits for the next call";
  calls.clear();
  signal.Invoke();
  // The first listener removed itself, so it adds nothing this time and "added" appears once.
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(SignalTest, RemovingEverythingFromInsideStopsTheRest) {
  Signal<> signal;
  int later = 0;
  // Clears the list while its own callback is running; the second listener must not be reached
  // even in this call.
  signal.AddListener([&] { signal.RemoveAllListeners(); });
  signal.AddListener([&] { ++later; });
  signal.Invoke();
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace eng

/*
 * Checks the queue that carries work from any thread to the main one. Post only stores a piece;
 * Drain runs what is waiting, in order, and an engine frame drains the shared Main queue. Tests
 * about frames use Main, which the fixture clears on both sides, while the others drain a local
 * queue by hand.
 */
#include "engine/sdk/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"

namespace {

class MainThreadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::MainThreadQueue::Main().Clear(); }
  void TearDown() override {
    eng::MainThreadQueue::Main().Clear();
    eng::Engine::Reset();
  }
};

TEST_F(MainThreadQueueTest, WorkRunsAtTheNextFrameInPostingOrder) {
  std::vector<int> ran;
  auto& queue = eng::MainThreadQueue::Main();
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty()) << "nothing runs inside Post";
  eng::Engine::Frame(1.0f / 60);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  eng::Engine::Frame(1.0f / 60);
  EXPECT_EQ(ran.size(), 2u) << "each piece runs once";
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  std::vector<int> ran;
  eng::MainThreadQueue queue;
  queue.Post([&] {
    ran.push_back(1);
    // Goes into the next drain, so a piece that posts itself again cannot keep one Drain running
    // forever. Drain returns how many pieces it ran, here 1 each time.
    queue.Post([&] { ran.push_back(2); });
  });
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadQueueTest, AFailingPieceIsLoggedAndTheRestStillRuns) {
  eng::LogCapture log;
  eng::MainThreadQueue queue;
  bool after = false;
  // The exception must stop at this piece. If it left Drain, the piece behind it would not run.
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { after = true; });
  queue.Drain();
  EXPECT_TRUE(after);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "boom"));
}

TEST_F(MainThreadQueueTest, OtherThreadsMayPost) {
  eng::MainThreadQueue queue;
  int count = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // Only Post is called from the threads; the plain int is changed by the pieces, which all
      // run in the Drain on this thread. 4 threads times 250 posts make the 1000 expected.
      for (int i = 0; i < 250; ++i) queue.Post([&] { ++count; });
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(queue.size(), 1000u);
  queue.Drain();
  EXPECT_EQ(count, 1000);
}

}  // namespace

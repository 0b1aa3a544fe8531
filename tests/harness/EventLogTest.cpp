/*
 * Checks one log's order, counts, lookups and frame stamps against real engine frames, resetting
 * the engine first so that the frame numbers start from 0.
 */
#include "tests/harness/EventLog.h"

#include <gmock/gmock.h>

#include "engine/kernel/Engine.h"

namespace quor::test {
namespace {

TEST(EventLog, KeepsOrderFramesAndDetails) {
  eng::Engine::Reset();
  EventLog log;
  log.Add("OnStageChange", "Ready");
  // Two frames pass before the next entries, so the first keeps frame 0 and the later ones carry
  // 2.
  eng::Engine::Frame(0.02f);
  eng::Engine::Frame(0.02f);
  log.Add("OnScoreChanged", "2");
  log.Add("OnStageChange", "GamePlaying");

  EXPECT_THAT(log.Names(), ::testing::ElementsAre("OnStageChange", "OnScoreChanged", "OnStageChange"));
  EXPECT_EQ(log.Count("OnStageChange"), 2);
  EXPECT_FALSE(log.Contains("OnGameFinish"));
  ASSERT_NE(log.Last("OnStageChange"), nullptr);
  EXPECT_EQ(log.Last("OnStageChange")->detail, "GamePlaying");
  EXPECT_EQ(log.Last("OnStageChange")->frame, 2);
  EXPECT_EQ(log.entries().front().frame, 0);
  EXPECT_EQ(log.Last("OnGameFinish"), nullptr);

  log.Clear();
  EXPECT_TRUE(log.entries().empty());
  eng::Engine::Reset();
}

}  // namespace
}  // namespace quor::test

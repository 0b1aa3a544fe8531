/*
 * Checks how DeviceTier turns memory size and CPU frequency into a performance level and a target
 * frame rate. A fake host activity supplies the frequency and records calls, so the tests can also
 * tell whether the host was asked at all.
 */
#include "core/DeviceTier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/FakeHostActivity.h"
#include "engine/kernel/Log.h"

namespace {

class DeviceTierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<eng::FakeHostActivity>();
    // The raw pointer is taken before ownership moves to HostActivity, and is valid only until
    // TearDown replaces the fake.
    host_ = fake.get();
    eng::HostActivity::Use(std::move(fake));
  }
  void TearDown() override { eng::HostActivity::Use(nullptr); }
  eng::FakeHostActivity* host_ = nullptr;
};

TEST_F(DeviceTierTest, SmallMemoryWithASlowCpuIsTheLowTierAt30Fps) {
  struct Case {
    int memoryMb;
    std::optional<int> cpu;
    PerformanceLevel level;
    int fps;
    bool asked;
  };
  // Low needs memory from 1 to 2099 MB and a frequency below 1600000. At 2100 MB, or with memory
  // of 0 or less, the level is High without a query.
  const Case cases[] = {
      {2099, 1599999, PerformanceLevel::Low, 30, true},
      {2099, 1600000, PerformanceLevel::High, 61, true},
      {1, 800000, PerformanceLevel::Low, 30, true},
      {2099, std::nullopt, PerformanceLevel::Low, 30, true},  // a failed query counts as 0
      {2100, 800000, PerformanceLevel::High, 61, false},      // never asked
      {0, 800000, PerformanceLevel::High, 61, false},         // unknown memory
      {-5, 800000, PerformanceLevel::High, 61, false},
  };
  for (const Case& c : cases) {
    host_->maxCpuFreq = c.cpu;
    // Clears the calls of the case before, so the count below belongs to this case alone.
    host_->ClearCalls();
    const DeviceTier::Choice choice = DeviceTier::CalcMemorySize(c.memoryMb);
    EXPECT_EQ(choice.level, c.level) << c.memoryMb << " MB, " << c.cpu.value_or(-1);
    EXPECT_EQ(choice.targetFrameRate, c.fps) << c.memoryMb << " MB";
    EXPECT_EQ(host_->calls().size(), c.asked ? 1u : 0u) << c.memoryMb << " MB";
  }
}

TEST_F(DeviceTierTest, AFailedCpuQueryIsZeroAndLogged) {
  eng::LogCapture log;
  host_->maxCpuFreq = std::nullopt;
  EXPECT_EQ(DeviceTier::GetMaxCpuFreq(), 0);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "getMaxCpuFreq"));
  host_->maxCpuFreq = 2841600;
  EXPECT_EQ(DeviceTier::GetMaxCpuFreq(), 2841600);
}

}  // namespace

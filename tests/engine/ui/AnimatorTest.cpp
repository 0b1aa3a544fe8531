/*
 * Checks how animator states are read from text and how they play. The parameterised suite gives
 * ParseState one spec at a time: a name, a length in seconds, optionally the word loop, and
 * optionally a description after a hash sign. The fixture builds an animator from a template with
 * a looping and a one-shot state and records each completion. Its tests advance time in frames of
 * 0.1 s and read the normalized time, which is the time played over the state's length.
 */
#include "engine/ui/Animator.h"

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "engine/kernel/Time.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

struct SpecCase {
  const char* spec;
  bool ok;
  // Compared only when ok is true; refused specs leave it empty.
  AnimatorState state;
};

class AnimatorSpecTest : public ::testing::TestWithParam<SpecCase> {};

TEST_P(AnimatorSpecTest, StatesReadFromTheirSpecs) {
  const SpecCase& c = GetParam();
  AnimatorState state;
  std::string error;
  ASSERT_EQ(Animator::ParseState(c.spec, state, error), c.ok) << error;
  if (!c.ok) {
    EXPECT_FALSE(error.empty());
    return;
  }
  EXPECT_EQ(state.name, c.state.name);
  EXPECT_FLOAT_EQ(state.length, c.state.length);
  EXPECT_EQ(state.loop, c.state.loop);
  EXPECT_EQ(state.description, c.state.description);
}

// The refused specs are an empty one, a missing length, a length that is no number, a length of
// zero, and a last word other than loop.
INSTANTIATE_TEST_SUITE_P(Specs, AnimatorSpecTest,
                         ::testing::Values(SpecCase{"doudong_2 0.5 loop # shakes the icon",
                                                    true,
                                                    {"doudong_2", 0.5f, true, "shakes the icon"}},
                                           SpecCase{"show 1.25", true, {"show", 1.25f, false, ""}},
                                           SpecCase{"", false, {}}, SpecCase{"show", false, {}},
                                           SpecCase{"show fast", false, {}}, SpecCase{"show 0", false, {}},
                                           SpecCase{"show 1 twice", false, {}}));

class AnimatorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto parsed = Template::Parse(R"({"name": "Star", "components": [
        {"type": "Animator", "states": ["idle 1 loop", "pop 0.5 # scale up and back"]}]})",
                                  "Star");
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(parsed);
    animator = Instantiate(*parsed)->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    animator->onStateComplete.AddListener([this](const std::string& s) { completed.push_back(s); });
  }
  static void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame count; a product just under 3 would otherwise be cut
    // to 2.
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) Engine::Frame(0.1f);
  }
  Animator* animator = nullptr;
  std::vector<std::string> completed;
};

TEST_F(AnimatorTest, TheFirstStatePlaysAndLoops) {
  EXPECT_EQ(animator->currentStateName(), "idle");
  Seconds(1.5f);
  // The loop count stays in the normalized time: one and a half rounds read 1.5, not 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3f);
  EXPECT_TRUE(completed.empty()) << "a looping state never completes";
}

TEST_F(AnimatorTest, APlayedStateCompletesOnceAtItsEnd) {
  animator->Play("pop");
  // 0.3 s of a 0.5 s state is 0.6.
  Seconds(0.3f);
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-3f);
  animator->Play("pop");
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-3f) << "playing the current state again goes on";
  // Brings the total to 0.8 s, past the state's end, yet it completes only once and the normalized
  // time stops at 1.
  Seconds(0.5f);
  EXPECT_THAT(completed, ElementsAre("pop"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
  // Giving a start time rewinds even the current state, unlike Play with the name alone, so pop
  // can complete again.
  animator->Play("pop", 0);
  Seconds(0.5f);
  EXPECT_THAT(completed, ElementsAre("pop", "pop"));
}

TEST_F(AnimatorTest, ScaledTimeStopsItUnlessUnscaled) {
  animator->Play("pop");
  Time::SetTimeScale(0);
  // No game time passes at scale 0, so pop stays at its start until the switch to unscaled time
  // lets it finish.
  Seconds(1);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  animator->SetUseUnscaledTime(true);
  Seconds(1);
  EXPECT_THAT(completed, ElementsAre("pop"));
  // The scale is set for the whole engine and not on the animator, so it is put back here.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndIgnored) {
  LogCapture log;
  animator->Play("missing");
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "no state 'missing'"));
}

}  // namespace
}  // namespace eng::test

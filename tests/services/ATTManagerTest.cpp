/*
 * Tests when the tracking prompt is requested and what becomes of the answer. ScriptedPrompt
 * stands in for the platform and counts requests, while the last test uses the desktop dialog and
 * presses its button. ATTManager stores the day of a request as a number, so the wall clock is
 * pinned and moved by hand. The installed prompt is global state: each test puts its own in place
 * before calling ShowPopMessage, and TearDown takes it out.
 */
#include "services/ATTManager.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/WallClock.h"
#include "engine/sdk/DesktopTrackingAuthorization.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "services/OpenAdManager.h"
#include "tests/services/AdsFixture.h"

namespace quor::test {
namespace {

// A prompt whose platform answers are set by the test.
struct ScriptedPrompt : eng::TrackingAuthorization {
  bool needed = true;
  eng::TrackingStatus status = eng::TrackingStatus::NotDetermined;
  int requests = 0;
  bool Needed() const override { return needed; }
  eng::TrackingStatus Status() const override { return status; }
  // Drops the callback, so no answer arrives and the status stays as the test set it.
  void Request(std::function<void(std::string)>) override { ++requests; }
};

class ATTManagerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The day codes expected below, 20260117 and later 20260217, follow from this date.
    eng::WallClock::SetForTest(eng::DateTime(2026, 1, 17, 10, 0, 0, 0, eng::DateTimeKind::Local));
    att = eng::GameObject::Create("ATTManager")->AddComponent<ATTManager>();
  }
  void TearDown() override {
    eng::TrackingAuthorization::Use(nullptr);
    AdsFixture::TearDown();
  }
  ScriptedPrompt* Script() {
    auto prompt = std::make_unique<ScriptedPrompt>();
    // Use takes ownership; the raw pointer stays good until another prompt is installed or
    // TearDown removes this one.
    ScriptedPrompt* raw = prompt.get();
    eng::TrackingAuthorization::Use(std::move(prompt));
    return raw;
  }

  ATTManager* att = nullptr;
};

TEST_F(ATTManagerTest, DayCodesDifferForTheSameDayOfOtherMonths) {
  struct Case {
    int y, m, d, code;
  };
  // The code is year * 10000 + month * 100 + day, so 17 January 2026 gives 20260117. With the day
  // alone, 17 January and 17 February would be the same.
  const Case cases[] = {
      {2026, 1, 17, 20260117}, {2026, 2, 17, 20260217}, {2026, 12, 31, 20261231}, {2027, 1, 1, 20270101}};
  for (const Case& c : cases) EXPECT_EQ(ATTManager::DayCode(c.y, c.m, c.d), c.code);
  EXPECT_EQ(ATTManager::TodayCode(), 20260117);
}

TEST_F(ATTManagerTest, APromptIsAskedForAtMostOnceADay) {
  ScriptedPrompt* prompt = Script();
  // -1 stands for no request stored yet.
  EXPECT_EQ(ATTManager::RequestDay(), -1);
  EXPECT_TRUE(att->CheckRequestAtt());
  att->ShowPopMessage();
  EXPECT_EQ(prompt->requests, 1);
  EXPECT_EQ(ATTManager::RequestDay(), 20260117);
  // The status is still NotDetermined here, so it is the stored day that stops the second request.
  att->ShowPopMessage();
  EXPECT_EQ(prompt->requests, 1) << "not twice a day";
  // The 17th of the next month is another day.
  eng::WallClock::SetForTest(eng::DateTime(2026, 2, 17, 10, 0, 0, 0, eng::DateTimeKind::Local));
  EXPECT_TRUE(att->CheckRequestAtt());
  att->ShowPopMessage();
  EXPECT_EQ(prompt->requests, 2);
}

TEST_F(ATTManagerTest, NoPromptWhenNotNeededOrAlreadyAllowed) {
  struct Case {
    const char* name;
    bool needed;
    eng::TrackingStatus status;
    int requests;
  };
  // An earlier denial does not stop the request; an authorised status or a platform that needs no
  // prompt does.
  const Case cases[] = {{"not needed", false, eng::TrackingStatus::NotDetermined, 0},
                        {"allowed", true, eng::TrackingStatus::Authorized, 0},
                        {"denied before", true, eng::TrackingStatus::Denied, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts without a stored day; otherwise a day kept from before could block the
    // request and hide the effect of the status.
    eng::Prefs::Current().DeleteKey(ATTManager::kRequestDayKey);
    ScriptedPrompt* prompt = Script();
    prompt->needed = c.needed;
    prompt->status = c.status;
    att->ShowPopMessage();
    EXPECT_EQ(prompt->requests, c.requests);
    // The day is stored together with a request, so rows without one must leave it at -1.
    EXPECT_EQ(ATTManager::RequestDay(), c.requests ? 20260117 : -1);
  }
}

TEST_F(ATTManagerTest, TheDesktopDialogMarksTheTripAsOwnAndStoresTheAnswer) {
  eng::TrackingAuthorization::Use(std::make_unique<eng::DesktopTrackingAuthorization>());
  // Created before the prompt is shown, because ShowPopMessage has to set pauseOnOther on it.
  auto* openAds = eng::GameObject::Create("OpenAdManager")->AddComponent<OpenAdManager>();
  eng::LogCapture capture;
  att->ShowPopMessage();
  EXPECT_TRUE(openAds->pauseOnOther);
  // The cast holds because this test installed a DesktopTrackingAuthorization above.
  auto& prompt = static_cast<eng::DesktopTrackingAuthorization&>(eng::TrackingAuthorization::Current());
  ASSERT_TRUE(prompt.dialogOpen());
  prompt.allowButton()->onClick.Invoke();
  // The answer is checked after one more frame; both getters then report 3 for the allow button.
  Step();
  EXPECT_EQ(att->GetAuthorizationTrackingStatus(), 3);
  EXPECT_EQ(att->SendAtt(), 3);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Normal, "Tracking status at start-2: btn_allow_success"));
  // Cleared so that the failure text can come from the direct callback below alone.
  capture.Clear();
  att->OnReceiveCallback("2");
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Normal, "btn_allow_failed"));
}

}  // namespace
}  // namespace quor::test

/*
 * Plays a player answering the desktop tracking prompt and checks what is stored and reported.
 * Request opens a dialog, a click on one of its buttons stores the status in Prefs, and the
 * callback gets the status as text once a frame has run. Tests therefore click first, step a frame
 * and then read the answer. A memory store is installed for each test so that answers do not carry
 * over.
 */
#include "engine/sdk/DesktopTrackingAuthorization.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/Engine.h"
#include "engine/sdk/MainThreadQueue.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"

namespace {

class DesktopTrackingAuthorizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::MainThreadQueue::Main().Clear();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  }
  void TearDown() override {
    eng::MainThreadQueue::Main().Clear();
    eng::Engine::Reset();
    eng::Prefs::Use(nullptr);
  }
  static void Frame() { eng::Engine::Frame(1.0f / 60); }
};

TEST_F(DesktopTrackingAuthorizationTest, TheAnswerIsStoredAndReported) {
  struct Case {
    bool allow;
    eng::TrackingStatus status;
    const char* text;
  };
  for (const Case& c :
       {Case{true, eng::TrackingStatus::Authorized, "3"}, Case{false, eng::TrackingStatus::Denied, "2"}}) {
    SCOPED_TRACE(c.text);
    // Removes the answer stored by the previous case; with it in place the prompt would no longer
    // be needed and its status would be known.
    eng::Prefs::Current().DeleteAll();
    eng::DesktopTrackingAuthorization prompt;
    EXPECT_TRUE(prompt.Needed());
    EXPECT_EQ(prompt.Status(), eng::TrackingStatus::NotDetermined);
    std::string answer;
    prompt.Request([&](std::string s) { answer = std::move(s); });
    ASSERT_TRUE(prompt.dialogOpen());
    EXPECT_TRUE(eng::Engine::Find("TrackingPrompt/Dialog"));
    (c.allow ? prompt.allowButton() : prompt.denyButton())->onClick.Invoke();
    // The prompt counts as closed right after the click, while the answer and the removal of the
    // dialog objects are checked after a frame.
    EXPECT_FALSE(prompt.dialogOpen());
    Frame();
    EXPECT_EQ(answer, c.text);
    EXPECT_EQ(prompt.Status(), c.status);
    EXPECT_FALSE(eng::Engine::Find("TrackingPrompt")) << "the dialog is gone";
    EXPECT_EQ(eng::DesktopTrackingAuthorization().Status(), c.status)
        << "a new prompt reads the stored answer";
  }
}

TEST_F(DesktopTrackingAuthorizationTest, ASecondRequestWhileOpenIsAnsweredWithTheCurrentStatus) {
  eng::DesktopTrackingAuthorization prompt;
  std::string first, second;
  prompt.Request([&](std::string s) { first = std::move(s); });
  // Must not replace the waiting callback. The second caller gets "0", not determined, without any
  // click, and the first still gets "3" when the button is pressed.
  prompt.Request([&](std::string s) { second = std::move(s); });
  Frame();
  EXPECT_EQ(second, "0");
  EXPECT_TRUE(first.empty());
  prompt.allowButton()->onClick.Invoke();
  Frame();
  EXPECT_EQ(first, "3");
}

TEST_F(DesktopTrackingAuthorizationTest, AStoredValueOutsideTheStatusesReadsAsNotAsked) {
  // 9 matches no status. The stored number has to be checked before it is turned into the enum, or
  // a damaged setting would yield a value no caller handles.
  eng::Prefs::Current().SetInt(eng::DesktopTrackingAuthorization::kStatusKey, 9);
  EXPECT_EQ(eng::DesktopTrackingAuthorization().Status(), eng::TrackingStatus::NotDetermined);
}

}  // namespace

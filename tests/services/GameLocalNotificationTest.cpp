/*
 * Checks the daily reminder component against a set wall clock: which of two times of day it
 * schedules, what the notification carries, and when a slot is reused or removed. Start creates
 * the component and runs Init, while scheduling waits for OnPauseOrResume and a true
 * ConfigState::isConfigFinish. The scheduling tests use a recording service whose scheduled and
 * status maps they read and edit directly. The restart test uses the desktop store instead, whose
 * entries are kept in Prefs and so outlive both the component and the store object.
 */
#include "services/GameLocalNotification.h"

#include <gtest/gtest.h>

#include "core/tables/ConfigState.h"
#include "engine/device/DesktopNotificationStore.h"
#include "engine/device/RecordingNotifications.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/Prefs.h"
#include "tests/harness/GameHarness.h"
#include "ui/localisation/LanguageManager.h"

namespace quor::test {
namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::NotificationStatus;

// The set clock and the expected fire times both come from here, so they share the local kind and
// compare directly.
DateTime At(int day, int hour, int minute) {
  return DateTime(2026, 12, day, hour, minute, 0, 0, DateTimeKind::Local);
}

class GameLocalNotificationTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    // Schedules can live in the settings store, so one left by an earlier test must not carry
    // over.
    eng::Prefs::Use(nullptr);
    ConfigState::isConfigFinish = true;
    LanguageManager::ResetForTest();
    LanguageManager::UseLanguage("English");
    auto r = std::make_unique<eng::RecordingNotifications>();
    // The recorder is moved into LocalNotifications, so this pointer only observes. It must not be
    // used once another service takes its place, as in the restart test.
    service = r.get();
    eng::LocalNotifications::Use(std::move(r));
  }
  void TearDown() override {
    // The base goes first, so whatever it shuts down still finds the service, clock and settings
    // in place.
    GameHarness::TearDown();
    eng::LocalNotifications::Use(nullptr);
    LanguageManager::ResetForTest();
    ConfigState::isConfigFinish = false;
    eng::WallClock::ResetToSystem();
    eng::Prefs::Use(nullptr);
  }

  // A new process's reminder component, after the configuration has loaded.
  GameLocalNotification* Start() {
    auto* reminders = eng::GameObject::Create("GameMain")->AddComponent<GameLocalNotification>();
    reminders->Init();
    return reminders;
  }

  eng::RecordingNotifications* service = nullptr;
};

TEST_F(GameLocalNotificationTest, TheHourPicksTheSlot) {
  struct Case {
    int hour, minute;
    std::optional<DateTime> fire;
  };
  // The hour alone decides: 6:59 still leads to 19:30 and 7:00 to 12:30. At 12:10 the midday time
  // is twenty minutes ahead, yet the evening slot is taken. From 19:00 on nothing is scheduled,
  // not even for the next day.
  const Case cases[] = {
      {0, 0, At(17, 19, 30)},   {6, 59, At(17, 19, 30)},  {7, 0, At(17, 12, 30)}, {11, 59, At(17, 12, 30)},
      {12, 10, At(17, 19, 30)}, {18, 59, At(17, 19, 30)}, {19, 0, std::nullopt},  {23, 59, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    eng::Prefs::Use(nullptr);
    service->scheduled.clear();
    service->status.clear();
    eng::WallClock::SetForTest(At(17, c.hour, c.minute));
    GameLocalNotification* reminders = Start();
    reminders->OnPauseOrResume();
    if (!c.fire) {
      EXPECT_TRUE(service->scheduled.empty());
    } else {
      ASSERT_EQ(service->scheduled.size(), 1u);
      EXPECT_EQ(service->scheduled.begin()->second.fireTime, *c.fire);
    }
    // Removed at once, so that no component from an earlier case is left to act in the next.
    eng::DestroyImmediate(reminders->gameObject());
  }
}

TEST_F(GameLocalNotificationTest, TheMiddayReminderCarriesItsChannelIconsAndTexts) {
  eng::WallClock::SetForTest(At(17, 8, 0));
  GameLocalNotification* reminders = Start();
  // Init alone registers the channel. Android does not show a notification whose channel is
  // missing, so it has to exist before the first one is scheduled under the same id.
  ASSERT_EQ(service->channels.size(), 1u);
  EXPECT_EQ(service->channels[0].id, "default_channel");
  EXPECT_EQ(service->channels[0].name, "Default Channel");
  EXPECT_EQ(service->channels[0].importance, 3);
  EXPECT_EQ(service->channels[0].description, "For Generic notifications");

  reminders->OnPauseOrResume();
  ASSERT_EQ(service->scheduled.size(), 1u);
  const eng::LocalNotification& n = service->scheduled.begin()->second;
  EXPECT_EQ(n.channel, "default_channel");
  EXPECT_EQ(n.smallIcon, "app_icon_small");
  EXPECT_EQ(n.largeIcon, "app_icon_large");
  // The expected text passes through the same conversion, so this comparison would hold even if
  // nothing were converted. The two searches for the note character below close that gap.
  EXPECT_EQ(n.title,
            GameLocalNotification::ReplaceEmojiRuns(LanguageManager::GetValidatedString("pushtitle1")));
  EXPECT_EQ(n.text,
            GameLocalNotification::ReplaceEmojiRuns(LanguageManager::GetValidatedString("pushcontent1")));
  // The shipped English title ends in a note written as (1F3B5).
  EXPECT_NE(n.title.find("\U0001F3B5"), std::string::npos) << n.title;
  EXPECT_EQ(n.title.find("(1F3B5)"), std::string::npos);
}

TEST_F(GameLocalNotificationTest, ASlotIsScheduledOnceThenRemovedOnceDelivered) {
  eng::WallClock::SetForTest(At(17, 8, 0));
  GameLocalNotification* reminders = Start();
  reminders->OnPauseOrResume();
  reminders->OnPauseOrResume();
  ASSERT_EQ(service->scheduled.size(), 1u) << "still scheduled: nothing new";
  const int id = reminders->_identifier12;
  EXPECT_EQ(service->scheduled.begin()->first, id);

  service->status[id] = NotificationStatus::Delivered;
  // A delivered reminder is only cleared by this call; scheduling the slot again takes another
  // one, which also gives it a new id.
  reminders->OnPauseOrResume();
  EXPECT_EQ(service->cancelled, std::vector<int>{id});
  EXPECT_TRUE(service->scheduled.empty());

  reminders->OnPauseOrResume();
  ASSERT_EQ(service->scheduled.size(), 1u) << "scheduled anew";
  EXPECT_NE(reminders->_identifier12, id);

  // With its status unavailable, the slot must still hold one entry, neither dropped nor doubled.
  service->status[reminders->_identifier12] = NotificationStatus::Unavailable;
  reminders->OnPauseOrResume();
  EXPECT_EQ(service->scheduled.size(), 1u);
}

TEST_F(GameLocalNotificationTest, NothingHappensBeforeTheConfigurationHasLoaded) {
  eng::WallClock::SetForTest(At(17, 8, 0));
  GameLocalNotification* reminders = Start();
  // Cleared only after Start, so the component is fully set up and the flag alone holds it back.
  ConfigState::isConfigFinish = false;
  reminders->OnPauseOrResume();
  EXPECT_TRUE(service->scheduled.empty());
  // The engine's pause hook reaches it too.
  ConfigState::isConfigFinish = true;
  eng::Engine::SendApplicationPause(true);
  EXPECT_EQ(service->scheduled.size(), 1u);
}

TEST_F(GameLocalNotificationTest, EmojiRunsBecomeCharacters) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // A run is a bracketed hex number, with or without 0x, that names a usable character: (41)
  // becomes A. It stays as written when it is a surrogate (D800), lies beyond the last code point
  // 10FFFF (110000), is zero, or is too long, as the nine digits of (000000041) are despite their
  // small value. A second opening bracket spoils the run, while an empty () does not stop a later
  // one from being converted.
  const Case cases[] = {
      {"Hi (1F600)", "Hi \U0001F600"},
      {"(1F600)(1F600)", "\U0001F600\U0001F600"},
      {"(0x1F600) and (1f525)", "\U0001F600 and \U0001F525"},
      {"a (abc) (zz)", "a (abc) (zz)"},
      {"(D800)", "(D800)"},
      {"(110000)", "(110000)"},
      {"(000000041)", "(000000041)"},
      {"(0)", "(0)"},
      {"(0x)", "(0x)"},
      {"((1F600)", "((1F600)"},
      {"() (41)", "() A"},
      {"open (41", "open (41"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameLocalNotification::ReplaceEmojiRuns(c.text), c.shown) << c.text;
}

// The desktop schedule lives in the settings store: a restart sees what the earlier run scheduled.
TEST_F(GameLocalNotificationTest, ARestartNeverSchedulesASlotTwice) {
  std::vector<std::string> shown;
  // Each call builds a new store over the same settings, which is what makes swapping the service
  // act as a restart.
  auto desktop = [&shown] {
    return std::make_unique<eng::DesktopNotificationStore>([&shown](const eng::LocalNotification& n) {
      shown.push_back(n.title);
      return true;
    });
  };
  eng::WallClock::SetForTest(At(17, 8, 0));
  eng::LocalNotifications::Use(desktop());
  GameLocalNotification* first = Start();
  first->OnPauseOrResume();
  const int id = first->_identifier12;
  eng::DestroyImmediate(first->gameObject());

  for (int restart = 0; restart < 2; ++restart) {
    eng::LocalNotifications::Use(desktop());
    GameLocalNotification* again = Start();
    // The id is back after Init alone, before the reminder is asked to schedule anything.
    EXPECT_EQ(again->_identifier12, id);
    again->OnPauseOrResume();
    eng::DestroyImmediate(again->gameObject());
  }
  // This refers to the store of the second restart and is last read before the next Use replaces
  // it.
  auto& store = static_cast<eng::DesktopNotificationStore&>(eng::LocalNotifications::Current());
  EXPECT_EQ(store.Ids(), std::vector<int>{id});
  EXPECT_EQ(store.Status(id), NotificationStatus::Scheduled);

  // Due while the game runs: shown once, by the running component.
  Start();
  eng::WallClock::SetForTest(At(17, 12, 31));
  // Three frames past the due time, so a reminder shown once per frame would be counted three
  // times.
  Step(3);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(store.Status(id), NotificationStatus::Delivered);
  eng::LocalNotifications::Use(desktop());
  eng::LocalNotifications::Current().Pump();
  EXPECT_EQ(shown.size(), 1u) << "a restart does not show it again";
}

}  // namespace
}  // namespace quor::test

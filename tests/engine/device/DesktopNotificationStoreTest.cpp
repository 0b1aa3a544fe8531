/*
 * Checks the reminder schedule that the desktop store keeps in Prefs, with the wall clock set by
 * hand and a recorder in place of the real display. A reminder gets its id from Schedule, its
 * status follows from the clock, and Pump hands the due ones to the display. The last test calls
 * the real display function without a session bus.
 */
#include "engine/device/DesktopNotificationStore.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/Prefs.h"

namespace eng {
namespace {

// Due at half past the given hour on the day the fixture's clock shows, so Reminder(12) is due at
// 12:30.
LocalNotification Reminder(int hour) {
  return LocalNotification{"t", "x", "s", "l", DateTime(2026, 12, 17, hour, 30, 0, 0, DateTimeKind::Local),
                           "c"};
}

class DesktopNotificationStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The schedule lives in Prefs, so they are reset before and after each test; otherwise old
    // entries would remain and ids would not start at 1.
    Prefs::Use(nullptr);
    WallClock::SetForTest(DateTime(2026, 12, 17, 8, 0, 0, 0, DateTimeKind::Local));
  }
  void TearDown() override {
    WallClock::ResetToSystem();
    Prefs::Use(nullptr);
  }
  // The returned callback holds the fixture's address, so a store using it must not outlive the
  // test.
  DesktopNotificationStore::Display Recorder() {
    return [this](const LocalNotification& n) {
      shown.push_back(n);
      return true;
    };
  }
  std::vector<LocalNotification> shown;
};

TEST_F(DesktopNotificationStoreTest, StatusFollowsTheDueTimeAndCancelRemoves) {
  DesktopNotificationStore store(Recorder());
  const int noon = store.Schedule(Reminder(12));
  const int evening = store.Schedule(Reminder(19));
  EXPECT_EQ(noon, 1);
  EXPECT_EQ(evening, 2);
  EXPECT_EQ(store.Status(noon), NotificationStatus::Scheduled);
  EXPECT_EQ(store.Status(99), NotificationStatus::Unknown);
  // Exactly the due time already counts as delivered. The status turns before Pump has shown
  // anything, so it comes from the clock and not from the display.
  WallClock::SetForTest(DateTime(2026, 12, 17, 12, 30, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(store.Status(noon), NotificationStatus::Delivered);
  EXPECT_EQ(store.Status(evening), NotificationStatus::Scheduled);
  store.Pump();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], Reminder(12));
  store.Cancel(noon);
  EXPECT_EQ(store.Status(noon), NotificationStatus::Unknown);
  EXPECT_EQ(store.Ids(), std::vector<int>{evening});
}

TEST_F(DesktopNotificationStoreTest, TheScheduleAndItsIdsOutliveTheProcess) {
  {
    DesktopNotificationStore store(Recorder());
    store.Schedule(Reminder(12));
    store.Cancel(store.Schedule(Reminder(19)));
  }
  DesktopNotificationStore later(Recorder());
  EXPECT_EQ(later.Ids(), std::vector<int>{1});
  EXPECT_EQ(later.Status(1), NotificationStatus::Scheduled);
  // Id 2 was cancelled and is gone from the list, yet the new one is 3: the counter is stored too,
  // not worked out from the ids that are left.
  EXPECT_EQ(later.Schedule(Reminder(19)), 3) << "ids are never given twice";
}

TEST_F(DesktopNotificationStoreTest, AnUnreadableScheduleStartsEmpty) {
  Prefs::Current().SetString(DesktopNotificationStore::kStoreKey, "{not json");
  LogCapture capture;
  DesktopNotificationStore store(Recorder());
  EXPECT_TRUE(store.Ids().empty());
  EXPECT_TRUE(capture.Contains(LogChannel::Warning, "unreadable"));
  EXPECT_EQ(store.Schedule(Reminder(12)), 1);
}

TEST_F(DesktopNotificationStoreTest, WithoutASessionBusTheReminderIsLogged) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because changing the environment can invalidate the pointer from getenv; afterwards the
  // pointer only tells whether the variable was set.
  const std::string keep = saved ? saved : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  LogCapture capture;
  EXPECT_FALSE(ShowDesktopNotification(Reminder(12)));
  EXPECT_TRUE(capture.Contains(LogChannel::Normal, "no session bus; reminder \"t\": x"));
  if (saved) setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
}

}  // namespace
}  // namespace eng

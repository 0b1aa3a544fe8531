#pragma once
// Local notifications on the desktop. The schedule (ids, due times, texts) is kept in the settings
// store, so it outlives the process: a restart sees what an earlier run scheduled. A notification
// due while the game runs is shown once through the desktop's notification service.
#include <functional>
#include <map>
#include <string>

#include "engine/device/LocalNotifications.h"

namespace eng {

class DesktopNotificationStore : public LocalNotifications {
 public:
  static constexpr std::string_view kStoreKey = "LocalNotifications";
  // Shows one notification; false when it could not be shown.
  using Display = std::function<bool(const LocalNotification&)>;

  // Without a display, the desktop notification service (or the log without a session bus).
  explicit DesktopNotificationStore(Display display = {});

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  NotificationStatus Status(int id) override;
  void Cancel(int id) override;
  void Pump() override;

  // Ids of every notification in the schedule, in order.
  std::vector<int> Ids() const;

 private:
  struct Entry {
    LocalNotification notification;
    bool shown = false;
  };
  void Load();
  void Save() const;

  Display display_;
  std::map<int, Entry> entries_;
  std::map<std::string, NotificationChannel> channels_;
  int nextId_ = 1;
};

// The desktop's notification service when a session bus exists; otherwise a log line. False when
// nothing was shown.
bool ShowDesktopNotification(const LocalNotification& notification);

}  // namespace eng

#pragma once
// The device's local-notification service: reminders scheduled for a time, shown by the system
// when it comes. Main thread only.
#include <memory>
#include <string>

#include "engine/kernel/DateTime.h"

namespace eng {

enum class NotificationStatus { Unknown, Scheduled, Delivered, Unavailable };
std::string_view ToString(NotificationStatus status);

struct NotificationChannel {
  std::string id;
  std::string name;
  int importance = 0;
  std::string description;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;  // local time
  std::string channel;

  bool operator==(const LocalNotification&) const = default;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // The id of the scheduled notification; ids are never 0.
  virtual int Schedule(const LocalNotification& notification) = 0;
  virtual NotificationStatus Status(int id) = 0;
  // Removes it, shown or not.
  virtual void Cancel(int id) = 0;
  // Shows the notifications that have come due; the frame loop calls it.
  virtual void Pump() {}

  // The desktop store over the settings store until another is installed.
  static LocalNotifications& Current();
  static void Use(std::unique_ptr<LocalNotifications> service);
};

}  // namespace eng

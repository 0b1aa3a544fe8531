#pragma once
// A local-notification service for tests: keeps what was registered and scheduled; a test sets
// each id's status.
#include <map>
#include <vector>

#include "engine/device/LocalNotifications.h"

namespace eng {

class RecordingNotifications : public LocalNotifications {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  int Schedule(const LocalNotification& notification) override {
    const int id = nextId++;
    scheduled[id] = notification;
    status[id] = NotificationStatus::Scheduled;
    return id;
  }
  NotificationStatus Status(int id) override {
    auto found = status.find(id);
    return found == status.end() ? NotificationStatus::Unknown : found->second;
  }
  void Cancel(int id) override {
    cancelled.push_back(id);
    scheduled.erase(id);
    status.erase(id);
  }

  std::vector<NotificationChannel> channels;
  std::map<int, LocalNotification> scheduled;
  std::map<int, NotificationStatus> status;
  std::vector<int> cancelled;
  int nextId = 1;
};

}  // namespace eng

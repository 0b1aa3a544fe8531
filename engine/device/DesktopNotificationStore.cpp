/*
 * Keeps reminders in a map by id and mirrors it as JSON in the settings store. The constructor
 * loads that JSON once; from then on the map is what is read, and Schedule, Cancel and a Pump that
 * showed something write the whole schedule back. Pump has to be called regularly, since nothing
 * here wakes up by itself when a reminder falls due.
 */
#include "engine/device/DesktopNotificationStore.h"

#include <nlohmann/json.hpp>

#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/Prefs.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Due times are kept as local wall-clock readings, as they were asked for.
std::int64_t ToStored(const DateTime& local) {
  return local.MillisecondsSinceYearOne();
}
// The stored number carries no kind, so it is tagged Local again; an entry without "fire" reads as
// year one and therefore counts as due.
DateTime FromStored(std::int64_t ms) {
  return DateTime::FromMillisecondsSinceYearOne(ms, DateTimeKind::Local);
}

}  // namespace

std::string_view ToString(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Unknown:
      return "Unknown";
    case NotificationStatus::Scheduled:
      return "Scheduled";
    case NotificationStatus::Delivered:
      return "Delivered";
    case NotificationStatus::Unavailable:
      return "Unavailable";
  }
  return "Unknown";
}

// An empty display is replaced here, so Pump can call display_ without testing it.
DesktopNotificationStore::DesktopNotificationStore(Display display)
    : display_(display ? std::move(display) : Display(&ShowDesktopNotification)) {
  Load();
}

void DesktopNotificationStore::Load() {
  const std::string text = Prefs::Current().GetString(kStoreKey, "");
  if (text.empty()) return;
  // With exceptions turned off, malformed text yields a discarded value, which fails the is_object
  // test below.
  const Json stored = Json::parse(text, nullptr, false);
  if (!stored.is_object() || !stored.contains("entries") || !stored["entries"].is_array()) {
    Log::Warning("notifications: the stored schedule is unreadable; starting with none");
    return;
  }
  // Keeps ids at 1 or above even if the stored counter is zero or negative.
  nextId_ = std::max(1, stored.value("nextId", 1));
  for (const Json& e : stored["entries"]) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
    Entry entry;
    entry.notification.title = e.value("title", "");
    entry.notification.text = e.value("text", "");
    entry.notification.smallIcon = e.value("smallIcon", "");
    entry.notification.largeIcon = e.value("largeIcon", "");
    entry.notification.channel = e.value("channel", "");
    entry.notification.fireTime = FromStored(e.value("fire", std::int64_t{0}));
    entry.shown = e.value("shown", false);
    const int id = e["id"].get<int>();
    entries_[id] = entry;
    // The counter must pass each loaded id, or Schedule would overwrite an entry: a stored nextId
    // of 3 with an entry 7 gives 8.
    nextId_ = std::max(nextId_, id + 1);
  }
}

void DesktopNotificationStore::Save() const {
  Json list = Json::array();
  for (const auto& [id, entry] : entries_) {
    const LocalNotification& n = entry.notification;
    list.push_back(Json{{"id", id},
                        {"title", n.title},
                        {"text", n.text},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"channel", n.channel},
                        {"fire", ToStored(n.fireTime)},
                        {"shown", entry.shown}});
  }
  Prefs::Current().SetString(kStoreKey, Json{{"nextId", nextId_}, {"entries", list}}.dump());
}

void DesktopNotificationStore::RegisterChannel(const NotificationChannel& channel) {
  // Channels are not part of what Save writes, so they have to be registered again in each run.
  channels_[channel.id] = channel;
  Log::Normal("notifications: channel " + channel.id + " registered");
}

int DesktopNotificationStore::Schedule(const LocalNotification& notification) {
  // An unregistered channel only earns a warning; the reminder is scheduled all the same.
  if (!channels_.contains(notification.channel))
    Log::Warning("notifications: channel " + notification.channel + " is not registered");
  const int id = nextId_++;
  entries_[id] = Entry{notification, false};
  Save();
  Log::Normal("notifications: #" + std::to_string(id) + " scheduled for " +
              Culture::GeneralDate(notification.fireTime));
  return id;
}

NotificationStatus DesktopNotificationStore::Status(int id) {
  auto found = entries_.find(id);
  if (found == entries_.end()) return NotificationStatus::Unknown;
  // Judged by the clock alone, not by the shown flag: a reminder due exactly now is already
  // Delivered, even before Pump has run.
  return found->second.notification.fireTime > WallClock::Now() ? NotificationStatus::Scheduled
                                                                : NotificationStatus::Delivered;
}

void DesktopNotificationStore::Cancel(int id) {
  if (entries_.erase(id) == 0) return;
  Save();
  Log::Normal("notifications: #" + std::to_string(id) + " removed");
}

void DesktopNotificationStore::Pump() {
  const DateTime now = WallClock::Now();
  bool changed = false;
  for (auto& [id, entry] : entries_) {
    if (entry.shown || entry.notification.fireTime > now) continue;
    // Marked whatever the display answers, so a reminder that could not be shown is not tried
    // again on the next frame.
    entry.shown = true;
    changed = true;
    display_(entry.notification);
  }
  // One write covers all reminders shown in this pass, and an idle frame writes nothing.
  if (changed) Save();
}

std::vector<int> DesktopNotificationStore::Ids() const {
  std::vector<int> ids;
  for (const auto& entry : entries_) ids.push_back(entry.first);
  return ids;
}

}  // namespace eng

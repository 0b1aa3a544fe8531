// Shows a reminder through the desktop's notification service. Only with a session bus: without
// one the service cannot be reached and the reminder goes to the log instead.
#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/device/DesktopNotificationStore.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"

namespace eng {

bool ShowDesktopNotification(const LocalNotification& notification) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) {
    Log::Normal("notifications: no session bus; reminder \"" + notification.title +
                "\": " + notification.text);
    return false;
  }
  static const bool ready = notify_init(Application::identifier().c_str());
  if (!ready) {
    Log::Warning("notifications: the desktop notification service cannot be reached");
    return false;
  }
  NotifyNotification* shown =
      notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
  GError* error = nullptr;
  const bool ok = notify_notification_show(shown, &error);
  if (!ok) {
    Log::Warning(std::string("notifications: not shown: ") + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
  }
  g_object_unref(G_OBJECT(shown));
  return ok;
}

}  // namespace eng

#pragma once
// The two daily reminders, 12:30 and 19:30, with localised texts that may carry emoji written as
// hexadecimal code points in parentheses. Every pause and resume of the application schedules the
// reminder of the coming slot, once.
//
// The id of each slot's reminder is kept in the settings store: a restart sees the reminder an
// earlier run scheduled and never schedules the slot a second time.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/LocalNotifications.h"
#include "engine/kernel/Component.h"

class GameLocalNotification : public eng::Component {
  ENG_COMPONENT(GameLocalNotification)

 public:
  static constexpr std::string_view channel_name = "default_channel";
  static constexpr std::string_view App_icon_small = "app_icon_small";
  static constexpr std::string_view App_icon_large = "app_icon_large";
  static constexpr std::string_view Identifier12Key = "LocalNotificationId12";
  static constexpr std::string_view Identifier19Key = "LocalNotificationId19";

  // Once, after the configuration has loaded: the channel and the texts.
  void Init();
  // The pause and resume hook; nothing before the configuration has loaded.
  void OnPauseOrResume();

  // The localised text of key with its emoji runs turned into characters.
  static std::string GetEmojiString(std::string_view key);
  // Each "(hex)" run as its character; the text unchanged when any run is no valid code point.
  static std::string ReplaceEmojiRuns(std::string_view text);
  // A run read as a code point: optional "0x", hexadecimal digits, no surrogate, at most 0x10FFFF.
  static std::optional<char32_t> ParseCodePoint(std::string_view run);

  int _identifier12 = 0;
  int _identifier19 = 0;
  std::array<std::string, 2> notificationStr1;  // title, text of the 12:30 reminder
  std::array<std::string, 2> notificationStr2;  // and of the 19:30 one

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  // Reminders that come due while the game runs are shown by the service's pump.
  void Update() override;

 private:
  void HandleSlot(int slotHour, int& identifier, std::string_view storeKey,
                  const std::array<std::string, 2>& texts);
};

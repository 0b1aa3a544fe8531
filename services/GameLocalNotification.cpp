/*
 * Picks the reminder slot that fits the current hour and asks the notification service to schedule
 * it unless its stored id is already known there. Awake restores the two ids, Init registers the
 * channel and prepares the texts, and each pause or resume then goes through OnPauseOrResume to
 * HandleSlot. Init has to come before the first scheduling, since the texts are empty until then.
 * The lower half turns parenthesised hexadecimal runs in the localised texts into characters.
 */
#include "services/GameLocalNotification.h"

#include "Debuger/GameLog.h"
#include "core/tables/ConfigState.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf8.h"
#include "ui/localisation/LanguageManager.h"

namespace {

constexpr int kMorningFirstHour = 7;
constexpr int kMiddaySlotHour = 12;
constexpr int kEveningSlotHour = 19;
constexpr int kSlotMinute = 30;
constexpr int kDefaultImportance = 3;
constexpr int kHexBase = 16;
constexpr std::size_t kMaxHexDigits = 8;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

std::string EncodeUtf8(char32_t c) {
  return eng::Utf32ToUtf8(std::u32string(1, c));
}

}  // namespace

void GameLocalNotification::Awake() {
  eng::Store& store = eng::Prefs::Current();
  _identifier12 = store.GetInt(Identifier12Key, 0);
  _identifier19 = store.GetInt(Identifier19Key, 0);
}

void GameLocalNotification::Init() {
  eng::LocalNotifications::Current().RegisterChannel(eng::NotificationChannel{
      std::string(channel_name), "Default Channel", kDefaultImportance, "For Generic notifications"});
  notificationStr1 = {GetEmojiString("pushtitle1"), GetEmojiString("pushcontent1")};
  notificationStr2 = {GetEmojiString("pushtitle2"), GetEmojiString("pushcontent2")};
}

void GameLocalNotification::OnApplicationPause(bool) {
  OnPauseOrResume();
}

void GameLocalNotification::Update() {
  eng::LocalNotifications::Current().Pump();
}

// Hours 7 to 11 choose the 12:30 reminder, hours 0 to 6 and 12 to 18 the 19:30 one; from 19 on
// nothing is done.
void GameLocalNotification::OnPauseOrResume() {
  if (!ConfigState::isConfigFinish) return;
  const int hour = eng::WallClock::Now().Hour();
  if (hour >= kMorningFirstHour && hour < kMiddaySlotHour) {
    HandleSlot(kMiddaySlotHour, _identifier12, Identifier12Key, notificationStr1);
  } else if (hour < kEveningSlotHour) {
    HandleSlot(kEveningSlotHour, _identifier19, Identifier19Key, notificationStr2);
  }
}

// The identifier is a reference to the slot's member, so a new id reaches both the member and the
// settings store under storeKey. A reminder that is still scheduled is left alone, which keeps
// repeated pauses from adding more.
void GameLocalNotification::HandleSlot(int slotHour, int& identifier, std::string_view storeKey,
                                       const std::array<std::string, 2>& texts) {
  eng::LocalNotifications& service = eng::LocalNotifications::Current();
  switch (service.Status(identifier)) {
    case eng::NotificationStatus::Unknown: {
      const eng::DateTime now = eng::WallClock::Now();
      eng::DateTime fire(now.Year(), now.Month(), now.Day(), slotHour, kSlotMinute, 0, 0,
                         eng::DateTimeKind::Local);
      // The clock is read again here, so the slot's hour may have begun since the caller chose the
      // slot; the reminder then moves to the next day.
      if (now.Hour() >= slotHour) fire = fire.AddDays(1);
      identifier = service.Schedule(eng::LocalNotification{texts[0], texts[1], std::string(App_icon_small),
                                                           std::string(App_icon_large), fire,
                                                           std::string(channel_name)});
      eng::Prefs::Current().SetInt(storeKey, identifier);
      break;
    }
    case eng::NotificationStatus::Delivered:
      service.Cancel(identifier);
      break;
    case eng::NotificationStatus::Scheduled:
    case eng::NotificationStatus::Unavailable:
      break;
  }
}

std::string GameLocalNotification::GetEmojiString(std::string_view key) {
  return ReplaceEmojiRuns(LanguageManager::GetValidatedString(key));
}

std::optional<char32_t> GameLocalNotification::ParseCodePoint(std::string_view run) {
  // The prefix goes only when something follows it: a bare "0x" stays whole and fails at the "x".
  if (run.size() > 2 && run[0] == '0' && (run[1] == 'x' || run[1] == 'X')) run.remove_prefix(2);
  // Eight hexadecimal digits fill 32 bits, so the 64-bit sum below cannot overflow. Leading zeros
  // count towards the eight.
  if (run.empty() || run.size() > kMaxHexDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : run) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    // "1F" goes from 1 to 1 * 16 + 15 = 31.
    value = value * kHexBase + static_cast<std::uint64_t>(digit);
  }
  // NUL would cut the text short in the notification service.
  if (value == 0 || value > kMaxCodePoint || (value >= kFirstSurrogate && value <= kLastSurrogate))
    return std::nullopt;
  return static_cast<char32_t>(value);
}

// Copies the plain text between runs and puts a character in place of each run: "A(42)C" gives
// "ABC". Text after the last run, or from a "(" that is not closed, is appended as it stands.
std::string GameLocalNotification::ReplaceEmojiRuns(std::string_view text) {
  std::string result;
  std::size_t from = 0;
  while (true) {
    const std::size_t open = text.find('(', from);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find(')', open + 1);
    if (close == std::string_view::npos) break;
    // The run is everything up to the next ")", "(" included, as the texts have always been read.
    if (close == open + 1) {
      result.append(text.substr(from, close + 1 - from));
      from = close + 1;
      continue;
    }
    const std::optional<char32_t> code = ParseCodePoint(text.substr(open + 1, close - open - 1));
    if (!code) {
      GameLog::Warn("notification text keeps its runs: (" +
                    std::string(text.substr(open + 1, close - open - 1)) + ")");
      // Returns the whole input and drops the characters already replaced, so "(41) (see)" stays
      // exactly that and not "A (see)". An ordinary remark in parentheses therefore switches off
      // the replacement for its entire text.
      return std::string(text);
    }
    result.append(text.substr(from, open - from));
    result.append(EncodeUtf8(*code));
    from = close + 1;
  }
  result.append(text.substr(from));
  return result;
}

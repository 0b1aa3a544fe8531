/*
 * Keeps the player records in one map per type in front of the settings store: a read fills its
 * map once, a write updates map and store. InitRecordData has to run before the mirrored getters
 * reflect saved data; it empties the maps, derives the first-launch flag, then loads the balances
 * and switches, the test group and the rate-us counters. Setters of mirrored values change the
 * member and its record together, so writing such a record by key leaves the member behind. The
 * test group rests on the first-launch flag, the application version and the channel table.
 */
#include "core/RecordDataMgr.h"

#include <algorithm>

#include "core/Const.h"
#include "core/RecordKey.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/Prefs.h"

namespace {

constexpr int kFirstLaunchPrepareAdiCount = 3;
// Granted at a later start only while the count reads 0 and no PrepareAdiTime is stored.
constexpr int kReturningPrepareAdiCount = 2;
constexpr int kFirstDailyRevenueThreshold = 4;

// Asked for on each call and not kept, because Prefs::Use can install another store.
eng::Store& Store() {
  return eng::Prefs::Current();
}

// Revenue text as written by any version: a decimal comma is read as a point.
double ParseRevenue(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  // "1,25" gives 1.25; text that does not parse counts as 0.
  return eng::Culture::TryParseDouble(text, value) ? value : 0;
}

void LogChannel(const std::string& value) {
  eng::Log::Normal("渠道： " + value);
}

}  // namespace

// ---- key forms ----

std::string RecordDataMgr::GetKey(std::string_view key, int targetId) {
  // Id 0 and negative ids share the plain record, so an item needs an id of 1 or more to have its
  // own.
  if (targetId <= 0) return std::string(key);
  return eng::Culture::Format("{0}_{1}", key, targetId);
}

// The clock is read on every call, so a process running past midnight moves to a new key by
// itself.
std::string RecordDataMgr::GetKeyForDay(std::string_view key) {
  return eng::Culture::Format("{0}_{1:d}", key, eng::WallClock::Now());
}

// ---- typed access ----

int RecordDataMgr::ReadInt(const std::string& fullKey, int defaultValue) const {
  const auto it = recordIntDict.find(fullKey);
  if (it != recordIntDict.end()) return it->second;
  const int value = Store().GetInt(fullKey, defaultValue);
  // For a missing key this caches the caller's default without storing it; a later read with
  // another non-zero default still gets the first one.
  recordIntDict.emplace(fullKey, value);
  return value;
}

// Raises no change event, unlike SetRecordDataInt.
void RecordDataMgr::WriteInt(const std::string& fullKey, int value) {
  recordIntDict[fullKey] = value;
  Store().SetInt(fullKey, value);
}

std::string RecordDataMgr::ReadStr(const std::string& fullKey, std::string_view defaultValue) const {
  const auto it = recordStrDict.find(fullKey);
  if (it != recordStrDict.end()) return it->second;
  std::string value = Store().GetString(fullKey, defaultValue);
  // An empty text is cached like any other, and later reads answer it instead of their default.
  recordStrDict.emplace(fullKey, value);
  return value;
}

void RecordDataMgr::WriteStr(const std::string& fullKey, std::string_view value) {
  recordStrDict[fullKey] = std::string(value);
  Store().SetString(fullKey, value);
}

int RecordDataMgr::GetRecordDataInt(std::string_view key, int targetId, int defalutValue) const {
  const std::string fullKey = GetKey(key, targetId);
  const auto it = recordIntDict.find(fullKey);
  if (it == recordIntDict.end()) return ReadInt(fullKey, defalutValue);
  // Kept on purpose: a cached 0 stands for "never set" and answers the caller's default.
  return it->second == 0 ? defalutValue : it->second;
}

void RecordDataMgr::SetRecordDataInt(std::string_view key, int value, int targetId) {
  const std::string fullKey = GetKey(key, targetId);
  // Cached before the event, so a listener that reads the record back already gets the new value.
  recordIntDict[fullKey] = value;
  if (eng::Signal<int>* event = EventOf(fullKey)) event->Invoke(value);
  Store().SetInt(fullKey, value);
}

// Compares the full key, so a per-item key such as "Coin_3" raises nothing.
eng::Signal<int>* RecordDataMgr::EventOf(std::string_view fullKey) {
  if (fullKey == RecordKey::Coin) return &OnCoinUpdate;
  if (fullKey == RecordKey::Star) return &OnStarUpdate;
  if (fullKey == RecordKey::SelectedRoleSkin) return &OnSelectSkinUpdate;
  if (fullKey == RecordKey::UseDiyTex) return &OnDIYTexUpdate;
  if (fullKey == RecordKey::Crown) return &OnCrownUpdate;
  return nullptr;
}

std::string RecordDataMgr::GetRecordDataStr(std::string_view key, int targetId,
                                            std::string_view defalutValue) const {
  return ReadStr(GetKey(key, targetId), defalutValue);
}

void RecordDataMgr::SetRecordDataStr(std::string_view key, std::string_view value, int targetId) {
  WriteStr(GetKey(key, targetId), value);
}

float RecordDataMgr::GetRecordDataFloat(std::string_view key, int targetId, float defalutValue) const {
  const std::string fullKey = GetKey(key, targetId);
  const auto it = recordFloatDict.find(fullKey);
  if (it != recordFloatDict.end()) return it->second;
  const float value = Store().GetFloat(fullKey, defalutValue);
  recordFloatDict.emplace(fullKey, value);
  return value;
}

void RecordDataMgr::SetRecordDataFloat(std::string_view key, float value, int targetId) {
  const std::string fullKey = GetKey(key, targetId);
  recordFloatDict[fullKey] = value;
  Store().SetFloat(fullKey, value);
}

// Goes through ReadInt, so a cached 0 stays 0: a daily count with default 2 that was used up does
// not spring back to 2, as it would through GetRecordDataInt.
int RecordDataMgr::GetRecordDataForDayInt(std::string_view key, int defaultValue) const {
  return ReadInt(GetKeyForDay(key), defaultValue);
}

void RecordDataMgr::SetRecordDataForDayInt(std::string_view key, int value) {
  WriteInt(GetKeyForDay(key), value);
}

std::string RecordDataMgr::GetRecordDataForDayStr(std::string_view key) const {
  return ReadStr(GetKeyForDay(key), "");
}

void RecordDataMgr::SetRecordDataForDayStr(std::string_view key, std::string_view value) {
  WriteStr(GetKeyForDay(key), value);
}

// ---- start-up ----

void RecordDataMgr::InitRecordData() {
  recordIntDict.clear();
  recordStrDict.clear();
  recordFloatDict.clear();
  // Has to be read before InitFirstLaunch, which sets UserType to 1; the test group and the
  // analytics hook depend on this flag.
  isFirst_ = GetRecordDataInt(RecordKey::UserType, 0, 0) == 0;
  if (setSdkIsFirst) setSdkIsFirst(isFirst_);
  InitFirstLaunch();
  LoadMirrors();
  SetGameChannel(GetRecordDataStr(RecordKey::GameChannel, 0, ""));
  gamePlayStatisticsCount = GetRecordDataInt(RecordKey::GamePlayStatistics, 0, 0);
  InitRateUsCounters();
}

void RecordDataMgr::InitFirstLaunch() {
  if (isFirst_) {
    SetRecordDataInt(RecordKey::UserType, 1, 0);
    SetRecordDataStr(RecordKey::FirstLoginDay, eng::Culture::GeneralDate(eng::WallClock::Now().Date()), 0);
    SetRecordDataInt(RecordKey::PrepareAdiCount, kFirstLaunchPrepareAdiCount, 0);
    SetRecordDataInt(RecordKey::ReviveWill, 1, 0);
    return;
  }
  if (GetRecordDataInt(RecordKey::PrepareAdiCount, 0, 0) == 0 &&
      GetRecordDataStr(RecordKey::PrepareAdiTime, 0, "").empty())
    SetRecordDataInt(RecordKey::PrepareAdiCount, kReturningPrepareAdiCount, 0);
}

void RecordDataMgr::LoadMirrors() {
  game_Coin = GetRecordDataInt(RecordKey::Coin, 0, 0);
  game_Star = GetRecordDataInt(RecordKey::Star, 0, 0);
  // Both totals start equal, so loading does not look like a star gain.
  lastStarNum = game_Star;
  // The result is dropped; the read only fills the cache. With nothing stored it caches 0, and
  // later reads by key answer their own default.
  GetRecordDataInt(RecordKey::LastGameMusic, 0, 0);
  // Settings are stored inverted, so a player who never touched a switch reads 0 and has it on.
  vibrate = GetRecordDataInt(RecordKey::Setting_Vibrate, 0, 0) == 0;
  soundEffect = GetRecordDataInt(RecordKey::Setting_SoundEffect, 0, 0) == 0;
  hittingEffect = GetRecordDataInt(RecordKey::Setting_HittingEffect, 0, 0) == 0;
  cameraShake = GetRecordDataInt(RecordKey::Setting_CameraShake, 0, 0) == 0;
}

void RecordDataMgr::InitRateUsCounters() {
  const int rateToday = GetRecordDataForDayInt(RecordKey::RateTodayCount, RecordKey::RateTodayCountDefault);
  // The key is per day, yet the count restarts at every launch.
  SetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, 0);
  // The day's allowance starts at 2; at 0, or once IsGoRateUs is set, the counter starts at 0
  // instead of 1.
  const bool mayAsk = rateToday > 0 && GetRecordDataInt(RecordKey::IsGoRateUs, 0, 0) == 0;
  SetRecordDataInt(RecordKey::StartGameForRateCount, mayAsk ? 1 : 0, 0);
}

// ---- properties ----

void RecordDataMgr::SetGame_Coin(int value) {
  // With 30 coins, a purchase of 50 passes -20 and stores 0. The member changes before the event,
  // so listeners see the new balance in Game_Coin too.
  game_Coin = std::max(0, value);
  SetRecordDataInt(RecordKey::Coin, game_Coin, 0);
}

void RecordDataMgr::SetGame_Star(int value) {
  // Writing the same total again keeps the earlier one: 10, then 13, then 13 leaves lastStarNum at
  // 10.
  if (value != game_Star) lastStarNum = game_Star;
  game_Star = value;
  SetRecordDataInt(RecordKey::Star, game_Star, 0);
}

int RecordDataMgr::Game_Crown() const {
  return GetRecordDataInt(RecordKey::Crown, 0, 0);
}
void RecordDataMgr::SetGame_Crown(int value) {
  SetRecordDataInt(RecordKey::Crown, value, 0);
}

// The mirror holds the switch as shown, the record its inverse: on is stored as 0, off as 1.
void RecordDataMgr::SetSetting(std::string_view key, bool on, bool& mirror) {
  mirror = on;
  SetRecordDataInt(key, on ? 0 : 1, 0);
}

void RecordDataMgr::SetVibrate(bool on) {
  SetSetting(RecordKey::Setting_Vibrate, on, vibrate);
}
void RecordDataMgr::SetSoundEffect(bool on) {
  SetSetting(RecordKey::Setting_SoundEffect, on, soundEffect);
}
void RecordDataMgr::SetHittingEffect(bool on) {
  SetSetting(RecordKey::Setting_HittingEffect, on, hittingEffect);
}
void RecordDataMgr::SetCameraShake(bool on) {
  SetSetting(RecordKey::Setting_CameraShake, on, cameraShake);
}

void RecordDataMgr::SetGamePlayStatisticsCount(int value) {
  gamePlayStatisticsCount = value;
  SetRecordDataInt(RecordKey::GamePlayStatistics, value, 0);
}

void RecordDataMgr::ClearDIYTex() {
  // OnDIYTexUpdate fires here, while UseDiyTexPath still holds the old path.
  SetRecordDataInt(RecordKey::UseDiyTex, 0, 0);
  SetRecordDataStr(RecordKey::UseDiyTexPath, "", 0);
}

// ---- test group ----

void RecordDataMgr::SetGameChannel(std::string value) {
  // Asked first and just once per call: the table reports a change only once per process, so the
  // answer must be kept.
  const bool changed = channelTable_ && channelTable_->CheckChangeChannel();
  const std::string version = eng::Application::version();
  // A first launch has no stored version, so this is false and a group is drawn.
  const bool sameVersion = GetRecordDataStr(RecordKey::GetDefaultNewTime, 0, "") == version;
  if (!changed && !value.empty() && sameVersion) {
    StoreTestGroup(value);
    return;
  }
  value = DrawTestGroup(std::move(value));
  // An updated application puts existing players in the default group, and they stay there.
  if (!isFirst_ && !sameVersion) value = Const::defaultChannel;
  // Looks at the group held in memory before this call: once it is the default, a new draw cannot
  // move the player out of it.
  if (gameChannel == Const::defaultChannel) value = Const::defaultChannel;
  // Saved after the comparison above; with the table saved too, the next start keeps this group.
  SetRecordDataStr(RecordKey::GetDefaultNewTime, version, 0);
  if (channelTable_) channelTable_->SaveChannelData();
  StoreTestGroup(value);
}

// Walks the running sum of the shares. With A at 0.3 and B at 0.5, a draw of 0.6 passes A (0.3)
// and picks B (0.8); 0.9 matches neither.
std::string RecordDataMgr::DrawTestGroup(std::string value) const {
  if (!channelTable_) return value;
  const float r = eng::Random::Value();  // both ends included
  float sum = 0;
  for (const TestGroupTable::Share& share : channelTable_->Shares()) {
    sum += share.percent;
    // Without the test for a positive share, a draw of exactly 0 would pick a leading row whose
    // share is 0.
    if (share.percent > 0 && r <= sum) return share.name;
  }
  return value;  // the shares do not reach r: the group stays as it was
}

void RecordDataMgr::StoreTestGroup(const std::string& value) {
  gameChannel = value;
  LogChannel(value);
  SetRecordDataStr(RecordKey::GameChannel, value, 0);
}

void RecordDataMgr::SetChannel(std::string_view channel) {
  gameChannel = std::string(channel);
  SetRecordDataStr(RecordKey::GameChannel, channel, 0);
  // Storing the version makes the next start keep this group, unless the channel table has changed
  // by then.
  SetRecordDataStr(RecordKey::GetDefaultNewTime, eng::Application::version(), 0);
}

// ---- revenue ----

double RecordDataMgr::Total_Ads_Revenue() const {
  return ParseRevenue(GetRecordDataStr(RecordKey::Total_Ads_RevenueFlag, 0, "0"));
}

void RecordDataMgr::SetTotal_Ads_Revenue(double value) {
  SetRecordDataStr(RecordKey::Total_Ads_RevenueFlag, eng::Culture::ToString(value), 0);
}

// Reading has side effects: until revenue is stored for today, each call clears playerRevenue and
// resets TJ_Index.
double RecordDataMgr::PlayerRevenue() {
  const std::string today = GetRecordDataForDayStr(RecordKey::AdPlayerRevenue);
  if (today.empty()) {
    // A new day: the thresholds are walked again from the highest.
    playerRevenue = 0;
    SetRecordDataInt(RecordKey::TJ_Index, kFirstDailyRevenueThreshold, 0);
    return 0;
  }
  return ParseRevenue(today);
}

void RecordDataMgr::SetPlayerRevenue(double value) {
  playerRevenue = value;
  if (dailyRevenueCheck) {
    // The check stores the day's revenue itself, hence the return before the plain write below.
    dailyRevenueCheck(value);
    return;
  }
  SetRecordDataForDayStr(RecordKey::AdPlayerRevenue, eng::Culture::ToString(value));
}

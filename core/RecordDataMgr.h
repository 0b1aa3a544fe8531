#pragma once
// The saved player records: typed, cached access to the settings store, the first-launch
// values, the test-group draw, and events when the balances or the equipped skin change.
//
// A record lives under one of three store keys (GetKey, GetKeyForDay):
//   plain     "Coin"                          id 0 or below
//   per item  "UnlockSongList_12"             id above 0 (song, skin or star count)
//   per day   "ADIDailyCount_12/17/2026"      today's date, so daily counters restart by themselves
// Every write goes straight to the store. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Singleton.h"
#include "core/TestGroupTable.h"
#include "engine/kernel/Signal.h"

class RecordDataMgr : public Singleton<RecordDataMgr> {
 public:
  // ---- key forms ----
  static std::string GetKey(std::string_view key, int targetId);
  static std::string GetKeyForDay(std::string_view key);

  // ---- typed access ----
  // The first read of a full key in this process reads the store; later reads answer the cached
  // value, except that a cached 0 answers defalutValue (a stored 0 read first answers 0).
  int GetRecordDataInt(std::string_view key, int targetId, int defalutValue) const;
  // Caches, raises the change event of the full key ("Coin", "Star", "Crown", "SelectedRoleSkin",
  // "UseDiyTex"), then writes the store: listeners run before the store holds the value.
  void SetRecordDataInt(std::string_view key, int value, int targetId);
  std::string GetRecordDataStr(std::string_view key, int targetId, std::string_view defalutValue) const;
  void SetRecordDataStr(std::string_view key, std::string_view value, int targetId);
  float GetRecordDataFloat(std::string_view key, int targetId, float defalutValue) const;
  void SetRecordDataFloat(std::string_view key, float value, int targetId);
  int GetRecordDataForDayInt(std::string_view key, int defaultValue) const;
  void SetRecordDataForDayInt(std::string_view key, int value);
  std::string GetRecordDataForDayStr(std::string_view key) const;
  void SetRecordDataForDayStr(std::string_view key, std::string_view value);

  // Once per process after the configuration has loaded: first-launch values, the mirrors
  // below, the test group and the rate-us counters. Reads made before it are read again.
  void InitRecordData();

  // ---- properties ----
  int Game_Coin() const { return game_Coin; }
  void SetGame_Coin(int value);  // never below 0
  int Game_Star() const { return game_Star; }
  void SetGame_Star(int value);  // keeps the old total in lastStarNum
  int Game_Crown() const;
  void SetGame_Crown(int value);
  bool Vibrate() const { return vibrate; }
  void SetVibrate(bool on);
  bool SoundEffect() const { return soundEffect; }
  void SetSoundEffect(bool on);
  bool HittingEffect() const { return hittingEffect; }
  void SetHittingEffect(bool on);
  bool CameraShake() const { return cameraShake; }
  void SetCameraShake(bool on);
  int GamePlayStatisticsCount() const { return gamePlayStatisticsCount; }
  void SetGamePlayStatisticsCount(int value);

  // The test group. Setting it runs the draw: the stored group is kept while the channel table
  // and the application version are unchanged, otherwise a new one is drawn.
  const std::string& GameChannel() const { return gameChannel; }
  void SetGameChannel(std::string value);
  // The debug panel's override: the group as given, with no draw.
  void SetChannel(std::string_view channel);
  // Drops the custom background (raises OnDIYTexUpdate with 0).
  void ClearDIYTex();

  // Revenue not yet reported, and today's ad revenue (0 again each day).
  double Total_Ads_Revenue() const;
  void SetTotal_Ads_Revenue(double value);
  double PlayerRevenue();
  void SetPlayerRevenue(double value);

  // ---- events: the new value ----
  eng::Signal<int> OnCoinUpdate;
  eng::Signal<int> OnStarUpdate;
  eng::Signal<int> OnCrownUpdate;
  eng::Signal<int> OnSelectSkinUpdate;
  eng::Signal<int> OnDIYTexUpdate;

  // ---- run-wide values kept here for the screens (not stored) ----
  int lastStarNum = 0;  // the star total before the last change
  int ShowResultCount = 1;
  int nowRecommendIndex = 0;
  bool ADIRevive = false;
  // Revive-interstitial pacing: each revive window moves it one step away from 0.
  int showAdiRevive = 0;
  // Star rewards just earned: 1 = coins, 2 = song id, 3 = skin id.
  std::map<int, int> GetRewardDict;
  bool showGreen = false;
  bool showGreenItem = false;
  double playerRevenue = 0;
  // The test group; written only through SetGameChannel and SetChannel.
  std::string gameChannel;

  // ---- connections to the services built around the records ----
  // The channel table of the draw; without one the table is empty and never changes.
  void UseChannelTable(std::unique_ptr<TestGroupTable> table) { channelTable_ = std::move(table); }
  // Told at InitRecordData whether this is the first launch (the analytics front's isFirst).
  std::function<void(bool)> setSdkIsFirst;
  // Today's revenue threshold check; it stores the day's revenue itself. Without it the value
  // is only stored.
  std::function<void(double)> dailyRevenueCheck;

  bool isFirst() const { return isFirst_; }

 private:
  friend class Singleton<RecordDataMgr>;
  RecordDataMgr() = default;

  void InitFirstLaunch();
  void LoadMirrors();
  void InitRateUsCounters();
  std::string DrawTestGroup(std::string value) const;
  void StoreTestGroup(const std::string& value);
  void SetSetting(std::string_view key, bool on, bool& mirror);
  int ReadInt(const std::string& fullKey, int defaultValue) const;
  void WriteInt(const std::string& fullKey, int value);
  std::string ReadStr(const std::string& fullKey, std::string_view defaultValue) const;
  void WriteStr(const std::string& fullKey, std::string_view value);
  eng::Signal<int>* EventOf(std::string_view fullKey);

  mutable std::unordered_map<std::string, int> recordIntDict;
  mutable std::unordered_map<std::string, std::string> recordStrDict;
  mutable std::unordered_map<std::string, float> recordFloatDict;

  int game_Coin = 0;
  int game_Star = 0;
  bool vibrate = true;
  bool soundEffect = true;
  bool hittingEffect = true;
  bool cameraShake = true;
  int gamePlayStatisticsCount = 0;
  bool isFirst_ = false;
  std::unique_ptr<TestGroupTable> channelTable_;
};

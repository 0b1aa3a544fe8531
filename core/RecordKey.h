#pragma once
// Keys of the saved player records. The texts are the stored keys: never change one, or players
// lose what it holds. i/s/f = int, string or float; "per item" keys take an id, "per day" keys
// today's date (RecordDataMgr::GetKey, GetKeyForDay).
#include <string_view>

namespace RecordKey {

// ---- balances and player ----
inline constexpr std::string_view Coin = "Coin";                    // i, raises OnCoinUpdate
inline constexpr std::string_view Star = "Star";                    // i, raises OnStarUpdate
inline constexpr std::string_view Crown = "Crown";                  // i, raises OnCrownUpdate
inline constexpr std::string_view UserType = "UserType";            // i, 1 from the first launch on
inline constexpr std::string_view FirstLoginDay = "FirstLoginDay";  // s, general date of day one
inline constexpr std::string_view LastGameMusic = "LastGameMusic";  // i, song id

// ---- per song, per skin, per star count ----
inline constexpr std::string_view SongBestScore = "SongBestScore";            // i per song
inline constexpr std::string_view SongStarList = "SongStarList";              // i per song
inline constexpr std::string_view SongCrownList = "SongCrownList";            // i per song
inline constexpr std::string_view UnlockSongList = "UnlockSongList";          // i per song, 1 = unlocked
inline constexpr std::string_view UnlockRoleSkinList = "UnlockRoleSkinList";  // i per skin, 1 = unlocked
inline constexpr std::string_view SelectedRoleSkin = "SelectedRoleSkin";      // i, raises OnSelectSkinUpdate
inline constexpr std::string_view CollectSongList = "CollectSongList";        // i per song, favourite
inline constexpr std::string_view SongListMode = "SongListMode";              // i per song, GameMode
inline constexpr std::string_view GetRewardStarNum = "GetRewardStarNum";      // i per star count, taken
inline constexpr std::string_view RTCameraParm = "RTCameraParm";              // i
inline constexpr int RTCameraParmDefault = 100;
inline constexpr std::string_view IsPlayFirstGame = "IsPlayFirstGame";  // i

// ---- settings, stored inverted: 0 = on ----
inline constexpr std::string_view Setting_Vibrate = "Setting_Vibrate";
inline constexpr std::string_view Setting_SoundEffect = "Setting_SoundEffect";
inline constexpr std::string_view Setting_HittingEffect = "Setting_HittingEffect";
inline constexpr std::string_view Setting_CameraShake = "Setting_CameraShake";
inline constexpr std::string_view MusicOffset = "MusicOffset";            // f, default DataManager::musicTime
inline constexpr std::string_view SensiciveSetting = "SensiciveSetting";  // f, default configuration id 3

// ---- statistics and test group ----
inline constexpr std::string_view GamePlayStatistics = "GamePlayStatistics";  // i, games played
inline constexpr std::string_view GameChannel = "GameChanne l.0.3";           // s, the test group
inline constexpr std::string_view GetDefaultNewTime = "GetDefaultNewTime";    // s, version at the last draw
inline constexpr std::string_view ChannelData = "ChannelData";                // s, the channel table as text
inline constexpr std::string_view LastChannelData = "LastChannelData";        // s, the same at the last draw
inline constexpr std::string_view GamePlayCountry = "GamePlayCountry";        // s, two-letter country

// ---- ad revenue ----
inline constexpr std::string_view Total_Ads_RevenueFlag = "Total_Ads_RevenueFlag";  // s, default "0"
inline constexpr std::string_view AdPlayerRevenue = "AdPlayerRevenue";              // s per day
inline constexpr std::string_view TJ_Index = "TJ_Index";                            // i, next daily threshold

// ---- rate-us prompt ----
inline constexpr std::string_view IsGoRateUs = "IsGoRateUs";          // i
inline constexpr std::string_view RateTodayCount = "RateTodayCount";  // i per day, default 2
inline constexpr int RateTodayCountDefault = 2;
inline constexpr std::string_view StartGameForRateCount = "StartGameForRateCount";          // i
inline constexpr std::string_view StartGameGetFullStarCount = "StartGameGetFullStarCount";  // i per day

// ---- daily counters and notices ----
inline constexpr std::string_view NoticePoint = "NoticePoint";  // i per day, + "_" + notice type
inline constexpr std::string_view MainTagChangedShowAd = "MainTagChangedShowAd";  // i per day
inline constexpr std::string_view HotRecommondSort = "HotRecommondSort";          // i, + application version
inline constexpr std::string_view ADIDailyCount = "ADIDailyCount";                // i per day
inline constexpr std::string_view ADVDailyCount = "ADVDailyCount";                // i per day
inline constexpr std::string_view FirstShowReviveADI = "FirstShowReviveADI";      // i per day

// ---- own songs and custom background ----
inline constexpr std::string_view DIYIdList = "DIYIdList";              // s
inline constexpr std::string_view DIYDataList = "DIYDataList";          // s per song id, a JSON record
inline constexpr std::string_view DIYAddMusicFlag = "DIYAddMusicFlag";  // i
inline constexpr std::string_view UseDiyTex = "UseDiyTex";              // i, raises OnDIYTexUpdate
inline constexpr std::string_view UseDiyTexPath = "UseDiyTexPath";      // s

// ---- guide, results, revive ----
inline constexpr std::string_view ResultRecommendList = "ResultRecommendList";  // i
inline constexpr std::string_view IsGuideFinish = "IsGuideFinish";              // i
inline constexpr std::string_view IsFirstDeath = "IsFirstDeath";                // i
inline constexpr std::string_view PrepareAdiCount = "PrepareAdiCount";          // i
inline constexpr std::string_view PrepareAdiTime = "PrepareAdiTime";            // s
inline constexpr std::string_view AutoOpenShop = "AutoOpenShop";                // i
inline constexpr std::string_view TipsForEndless = "TipsForEndless";            // i
inline constexpr std::string_view ReviveWill = "ReviveWill";                    // i
inline constexpr std::string_view NoClickReviveCount = "NoClickReviveCount";    // i
inline constexpr std::string_view ClickReviveCount = "ClickReviveCount";        // i
inline constexpr std::string_view HasShowGuideWnd = "HasShowGuideWnd";          // i

// ---- declared, never read or written ----
inline constexpr std::string_view DailyFreeSong = "DailyFreeSong";
inline constexpr std::string_view LastFreeSongTime = "LastFreeSongTime";
inline constexpr std::string_view NotificationPush1 = "NotificationPush1";
inline constexpr std::string_view NotificationPush2 = "NotificationPush2";
inline constexpr std::string_view ResultGuide_Btn = "ResultGuide_Btn";
inline constexpr std::string_view UnlockRoleSkinCount = "UnlockRoleSkinCount";

// ---- the same store, written straight through it (no record cache) ----
inline constexpr std::string_view Language = "Language";                                  // s
inline constexpr std::string_view EventFirstPlay = "EventFirstPlay";                      // i
inline constexpr std::string_view EventFirstShowAdiSuccess = "EventFirstShowAdiSuccess";  // i
inline constexpr std::string_view FirstShowAdvSuccess = "FirstShowAdvSuccess";            // i
inline constexpr std::string_view RotateSensitive = "RotateSensitive";                    // f
inline constexpr std::string_view UsedLanguage_DataName = "UsedLanguage_DataName";        // s
inline constexpr std::string_view Taichi_Json_Data = "Taichi_Json_Data";                  // s
inline constexpr std::string_view RemoteConfigPrefix = "Kesq_";                           // s, + key name

}  // namespace RecordKey

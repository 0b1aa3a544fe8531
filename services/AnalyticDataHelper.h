#pragma once
// Starts the tracking service at launch (super and user properties, the start events, the
// attribution start) and holds the property names and button ids the screens send.
#include <string_view>

#include "engine/kernel/DateTime.h"
#include "engine/sdk/Properties.h"
#include "services/AdAnalticData.h"
#include "services/AnalyticsCatalogue.h"

class AnalyticDataHelper {
 public:
  // ---- property names ----
  static constexpr std::string_view IsFirst = "is_first";
  static constexpr std::string_view Page = "page";
  static constexpr std::string_view SongId = "song_id";
  static constexpr std::string_view SongName = "song_name";
  static constexpr std::string_view ButtonId = "button_id";
  static constexpr std::string_view SkinId = "skin_id";
  static constexpr std::string_view GameDuration = "game_duration";
  static constexpr std::string_view Process = "process";
  static constexpr std::string_view Star = "star";
  static constexpr std::string_view FailReason = "fail_reason";
  static constexpr std::string_view EventSituation = "event_situation";
  static constexpr std::string_view AdsType = "ads_type";
  static constexpr std::string_view ItemId = "item_id";
  static constexpr std::string_view WeaponId = "weapon_id";
  static constexpr std::string_view CatId = "cat_id";
  static constexpr std::string_view GameMode = "mode";
  static constexpr std::string_view NoteTime = "note_time";
  static constexpr std::string_view NoteLine = "note_line";
  static constexpr std::string_view NoteId = "note_id";
  static constexpr std::string_view DiamondGet = "diamond_get_amount";
  static constexpr std::string_view DiamondChange = "diamond_change_after";
  static constexpr std::string_view Reasons = "reasons";

  // ---- button ids (sent as button_id) ----
  static constexpr std::string_view ButtonId_Play = "000";
  static constexpr std::string_view ButtonId_AdUnlock = "001";
  static constexpr std::string_view ButtonId_CoinUnlock = "002";
  static constexpr std::string_view ButtonId_Favourite = "003";
  static constexpr std::string_view ButtonId_TryListen = "004";
  static constexpr std::string_view ButtonId_Back = "100";
  static constexpr std::string_view ButtonId_BackMain = "101";
  static constexpr std::string_view ButtonId_NextSong = "102";
  static constexpr std::string_view ButtonId_Replay = "103";
  static constexpr std::string_view ButtonId_TagChange = "107";
  static constexpr std::string_view ButtonId_ClickPrepareShop = "200";
  static constexpr std::string_view ButtonId_UploadTex = "201";
  static constexpr std::string_view ButtonId_HpAd = "202";
  static constexpr std::string_view ButtonId_FreeSkin = "400";
  static constexpr std::string_view ButtonId_FreeWeapon = "401";
  static constexpr std::string_view ButtonId_FreeCat = "402";
  static constexpr std::string_view ButtonId_NoEnough = "403";
  static constexpr std::string_view ButtonId_Recommend = "405";
  static constexpr std::string_view ButtonId_Revive = "500";
  static constexpr std::string_view ButtonId_Guide = "501";
  static constexpr std::string_view ButtonId_DIY = "502";
  static constexpr std::string_view ButtonId_NextAd = "601";

  // The preference a first-play time could be kept under; nothing in this game writes it.
  static constexpr std::string_view FirstPlayTimeKey = "FirstPlayTime1Flag";
  static constexpr std::string_view TimeFormat = "yyyy-MM-dd HH:mm:ss";

  bool DefaultOpen = true;

  static inline bool OpenTrack = false;
  static inline eng::DateTime TimeGameStart;
  static inline bool IsGameStart = false;
  static inline bool IsEnterGameSuccess = false;
  // Written by some screens, read by none.
  static inline Event_DataPage page = Event_DataPage::main;
  // The placement of the current ad request (see AdAnalticData).
  static inline AdAnalticData adData;

  // The start-up steps, in order.
  void Init();
  void InitGenerateProperty();
  void FirstDeviceActiveTrack();
  void SetFirstRegistTime();
  void SetLastGameStartTime();
  void SetInstallChannel() {}
  void SetGameStart();
  void SendAppsFlyer();

  // Nothing in this game calls these; kept for the screens that may.
  void SetUserProperty(UserProperty type, const eng::PropertyValue& data);
  static void SetDouble(std::string_view key, double value);
  static double GetDouble(std::string_view key, double defaultValue = 0);
  // Shortest text that reads back as the same double.
  static std::string DoubleToString(double value);
  // "" reads as 0; "," is taken for ".".
  static double StringToDouble(std::string_view text);

  // The local time now as TimeFormat.
  static std::string NowText();
};

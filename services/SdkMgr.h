#pragma once
// The one way into the analytics services. Every send is dropped until InitSdk has opened sending;
// nothing is queued.
#include <memory>
#include <string_view>

#include "core/MonoSingleton.h"
#include "engine/sdk/Properties.h"
#include "services/AnalyticDataHelper.h"
#include "services/AnalyticsCatalogue.h"
#include "services/RunAnalyticsFacts.h"
#include "services/UMengHelper.h"

class SdkMgr : public MonoSingleton<SdkMgr> {
  ENG_COMPONENT(SdkMgr)

 public:
  // Once, right after the saved records are initialised: opens sending, starts the tracking
  // service (AnalyticDataHelper::Init) and sends load_ta_success.
  void InitSdk();

  // The properties from the given values only, in a fixed order; no value at all sends no map.
  // game_duration, process and star are read from the run when their flag is set.
  void SendShuShuEvent(Event_DataType type, std::string_view pageParms = "", int songId = 0,
                       std::string_view buttonId = "", int skinId = 0, bool game_duration = false,
                       bool process = false, bool star = false, std::string_view failReason = "",
                       int itemId = 0, int weaponId = 0, int catId = 0, int gameMode = 0);
  void SendShuShuEvent(Event_DataType type, const eng::OptionalProperties& data);
  void SendShuShuEvent(std::string_view eventName, const eng::OptionalProperties& data);

  // To the app-analytics service; "u" is added to the caller's map.
  void SendFireBaseEvent(std::string_view eventName, eng::Properties& data);
  void SendFireBaseEvent(std::string_view eventName, eng::Properties&& data = {});
  // To the attribution service, every value as its text; a null map sends no values.
  void SendEventAppsFlyer(std::string_view eventName, const eng::OptionalProperties& param);

  // The 13-value form's map, without sending (null when no value is set).
  eng::OptionalProperties BuildProperties(std::string_view pageParms, int songId, std::string_view buttonId,
                                          int skinId, bool game_duration, bool process, bool star,
                                          std::string_view failReason, int itemId, int weaponId, int catId,
                                          int gameMode) const;

  // Lets the saved records tell isFirst at their start-up; call before InitRecordData.
  static void ConnectToRecords();

  // The run's facts for the 13-value form; the run installs them and removes them with null.
  void UseRunFacts(std::shared_ptr<const RunAnalyticsFacts> facts) { runFacts_ = std::move(facts); }

  UMengHelper uMeng;
  AnalyticDataHelper analy;
  // The first launch of the application on this device (from the records' start-up).
  bool isFirst = false;
  // Sending is open.
  bool isInit = false;

 private:
  std::shared_ptr<const RunAnalyticsFacts> runFacts_;
};

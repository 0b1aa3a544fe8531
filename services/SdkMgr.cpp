/*
 * Routes the game's events to the tracking service, to uMeng or to the attribution service.
 * InitSdk has to run first: until it sets isInit, events are dropped, not queued. The long form of
 * SendShuShuEvent builds its properties from its arguments and from the facts of the current run,
 * and the other forms lead down to the overload that takes a name and calls the tracking service.
 */
#include "services/SdkMgr.h"

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/tables/SongDataManager.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/TrackingService.h"

void SdkMgr::ConnectToRecords() {
  // The lambda captures nothing and asks for Instance() when it is called, so the records hold no
  // pointer to this object.
  RecordDataMgr::Instance()->setSdkIsFirst = [](bool first) { SdkMgr::Instance()->isFirst = first; };
}

void SdkMgr::InitSdk() {
  if (isInit) {
    GameLog::Warn("SdkMgr.InitSdk called again; the services are already started");
    return;
  }
  // Set before the first event, which SendShuShuEvent would otherwise drop.
  isInit = true;
  analy.Init();
  SendShuShuEvent(Event_DataType::load_ta_success, eng::OptionalProperties());
}

// Zero, empty text and false mean "not given" and leave the property out, so an id of 0 cannot be
// sent this way. Without run facts, progress, length and stars count as 0, yet they are still sent
// when their flags ask for them.
eng::OptionalProperties SdkMgr::BuildProperties(std::string_view pageParms, int songId,
                                                std::string_view buttonId, int skinId, bool game_duration,
                                                bool process, bool star, std::string_view failReason,
                                                int itemId, int weaponId, int catId, int gameMode) const {
  constexpr float kPercent = 100.0f;
  eng::Properties p;
  if (!pageParms.empty()) p.Set(AnalyticDataHelper::Page, std::string(pageParms));
  if (songId != 0) {
    p.Set(AnalyticDataHelper::SongId, std::int32_t{songId});
    const SongData* row = SongDataManager::Instance()->GetItem(songId);
    // A song missing from the table still sends its id, with a default PropertyValue in place of
    // the name.
    p.Set(AnalyticDataHelper::SongName, row ? eng::PropertyValue(row->Name) : eng::PropertyValue());
  }
  if (!buttonId.empty()) p.Set(AnalyticDataHelper::ButtonId, std::string(buttonId));
  if (skinId != 0) p.Set(AnalyticDataHelper::SkinId, std::int32_t{skinId});
  const float progress = runFacts_ ? runFacts_->Progress() : 0.0f;
  // Progress 0.5 in music of 120 seconds gives 60.
  if (game_duration)
    p.Set(AnalyticDataHelper::GameDuration, progress * (runFacts_ ? runFacts_->MusicLength() : 0.0f));
  // The cast drops the fraction: progress 0.756 gives 75.
  if (process) p.Set(AnalyticDataHelper::Process, static_cast<std::int32_t>(progress * kPercent));
  if (star) p.Set(AnalyticDataHelper::Star, std::int32_t{runFacts_ ? runFacts_->Stars() : 0});
  if (!failReason.empty()) p.Set(AnalyticDataHelper::FailReason, std::string(failReason));
  if (itemId != 0) p.Set(AnalyticDataHelper::ItemId, std::int32_t{itemId});
  if (weaponId != 0) p.Set(AnalyticDataHelper::WeaponId, std::int32_t{weaponId});
  if (catId != 0) p.Set(AnalyticDataHelper::CatId, std::int32_t{catId});
  if (gameMode != 0) p.Set(AnalyticDataHelper::GameMode, std::int32_t{gameMode});
  if (p.empty()) return std::nullopt;
  return p;
}

void SdkMgr::SendShuShuEvent(Event_DataType type, std::string_view pageParms, int songId,
                             std::string_view buttonId, int skinId, bool game_duration, bool process,
                             bool star, std::string_view failReason, int itemId, int weaponId, int catId,
                             int gameMode) {
  // Tested here as well as in the name overload, so that before InitSdk no song or run is looked
  // up for an event that would be dropped.
  if (!isInit) return;
  SendShuShuEvent(type, BuildProperties(pageParms, songId, buttonId, skinId, game_duration, process, star,
                                        failReason, itemId, weaponId, catId, gameMode));
}

void SdkMgr::SendShuShuEvent(Event_DataType type, const eng::OptionalProperties& data) {
  SendShuShuEvent(ToString(type), data);
}

void SdkMgr::SendShuShuEvent(std::string_view eventName, const eng::OptionalProperties& data) {
  if (!isInit) return;
  eng::TrackingService::Current().Track(eventName, data);
}

void SdkMgr::SendFireBaseEvent(std::string_view eventName, eng::Properties& data) {
  if (!isInit) return;
  uMeng.FireEvent(eventName, data);
}

void SdkMgr::SendFireBaseEvent(std::string_view eventName, eng::Properties&& data) {
  // The other overload takes a non-const reference, which a temporary cannot bind to, so the value
  // is moved into a local that lives until the call returns.
  eng::Properties owned = std::move(data);
  SendFireBaseEvent(eventName, owned);
}

void SdkMgr::SendEventAppsFlyer(std::string_view eventName, const eng::OptionalProperties& param) {
  if (!isInit) return;
  eng::TextParams values;
  // The attribution service is given texts, so each value is converted. Without param the event
  // still goes out, with an empty list.
  if (param)
    for (const auto& [key, value] : *param) values.emplace_back(key, eng::ToText(value));
  eng::AttributionService::Current().SendEvent(eventName, values);
}

/*
 * Holds the details of one ad placement and turns them into property sets for analytics events.
 * The object is filled once, and each getter builds a fresh set from the fields its kind of event
 * needs.
 */
#include "services/AdAnalticData.h"

#include "services/AnalyticDataHelper.h"

AdAnalticData::AdAnalticData(std::string page, int event_situation, int ads_type, int item_id,
                             std::string adPosition, std::string adPositionType)
    : page(std::move(page)),
      event_situation(event_situation),
      ads_type(ads_type),
      item_id(item_id),
      adPosition(std::move(adPosition)),
      adPositionType(std::move(adPositionType)) {}

eng::Properties AdAnalticData::GetPostData(const std::string& errorCode) const {
  eng::Properties data{{std::string(AnalyticDataHelper::Page), page},
                       {std::string(AnalyticDataHelper::EventSituation), event_situation},
                       {std::string(AnalyticDataHelper::AdsType), ads_type}};
  // The fail reason is added only for a non-empty code, so a plain request carries no such key.
  if (!errorCode.empty()) data.Set(AnalyticDataHelper::FailReason, errorCode);
  return data;
}

// Carries the item id in place of the ad type.
eng::Properties AdAnalticData::GetPostDataWithItem() const {
  return {{std::string(AnalyticDataHelper::Page), page},
          {std::string(AnalyticDataHelper::EventSituation), event_situation},
          {std::string(AnalyticDataHelper::ItemId), item_id}};
}

eng::OptionalProperties AdAnalticData::GetUmengPostData() const {
  // Without a position there is no set at all, rather than one with blank values; the position
  // type alone is not enough.
  if (adPosition.empty()) return std::nullopt;
  return eng::Properties{{"ad_position", adPosition}, {"ad_position_type", adPositionType}};
}

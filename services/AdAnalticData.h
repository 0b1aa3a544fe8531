#pragma once
// The placement of an ad request, as the ad events report it. Every caller fills one into
// AnalyticDataHelper::adData before it asks for an ad; the network's callbacks read it from there,
// so a request that sets none reports the previous placement.
#include <string>

#include "engine/sdk/Properties.h"

struct AdAnalticData {
  std::string page;         // an Event_DataPage member name
  int event_situation = 0;  // placement code
  int ads_type = 0;         // 1 interstitial, 2 rewarded, 4 app-open
  int item_id = 0;
  std::string adPosition;
  std::string adPositionType;

  AdAnalticData() = default;
  AdAnalticData(std::string page, int event_situation, int ads_type, int item_id = 0,
                std::string adPosition = "", std::string adPositionType = "");

  // {"page", "event_situation", "ads_type"}, plus "fail_reason" when errorCode is not empty: the
  // properties of ads_request, ads_request_fail, ads_request_success, ads_show, ads_show_success.
  eng::Properties GetPostData(const std::string& errorCode = "") const;
  // {"page", "event_situation", "item_id"}: the properties of advunlock_sucess.
  eng::Properties GetPostDataWithItem() const;
  // {"ad_position", "ad_position_type"}; none for an empty position. Nothing sends it.
  eng::OptionalProperties GetUmengPostData() const;
  // A page is set and the situation is not 0: the request is worth a fail event.
  bool ContainsData() const { return !page.empty() && event_situation != 0; }
};

/*
 * Decides from the saved counters whether to open the rate-us window, and spends the chance when
 * it does. OfferIfDue asks IsDue first, so a refused offer changes no record.
 */
#include "screens/settings/RateUsPacing.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "screens/settings/RateWnd.h"
#include "ui/window/GlobalFunc.h"

namespace RateUsPacing {

bool IsDue() {
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  return records.GetRecordDataInt(RecordKey::StartGameForRateCount, 0, 0) >= 1 &&
         records.GetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, 0) >= kFullStarRunsToAsk &&
         records.GetRecordDataInt(RecordKey::IsGoRateUs, 0, 0) == 0;
}

bool OfferIfDue() {
  if (!IsDue()) return false;
  GlobalFunc::OpenWnd<RateWnd>();
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // With this count back at 0, IsDue fails its first test, so a second call right away opens
  // nothing.
  records.SetRecordDataInt(RecordKey::StartGameForRateCount, 0, 0);
  records.SetRecordDataForDayInt(
      RecordKey::RateTodayCount,
      records.GetRecordDataForDayInt(RecordKey::RateTodayCount, RecordKey::RateTodayCountDefault) - 1);
  return true;
}

}  // namespace RateUsPacing

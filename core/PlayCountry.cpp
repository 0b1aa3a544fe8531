/*
 * Saves the locale's country as a plain record, leaving a non-empty stored value alone.
 */
#include "core/PlayCountry.h"

#include <string>

#include "core/DataManager.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"

namespace {
constexpr size_t kCountryLength = 2;
constexpr std::string_view kFailedQuery = "Error";
}  // namespace

void PlayCountry::StoreOnce() {
  RecordDataMgr* records = RecordDataMgr::Instance();
  if (!records->GetRecordDataStr(RecordKey::GamePlayCountry, 0, "").empty()) return;
  std::string country = DataManager::GetISOCountry();
  // Clearing still writes an empty text below, which the check above reads as unset at the next
  // start.
  if (country == kFailedQuery) country.clear();
  if (country.size() > kCountryLength) country.resize(kCountryLength);
  records->SetRecordDataStr(RecordKey::GamePlayCountry, country, 0);
}

/*
 * Adds each paid impression to two sums in the player records, the day's revenue and a running
 * total. ReportTotalRevenue sends the total off and zeroes it once it is large enough;
 * CheckDailyRevenue compares the day's revenue with the thresholds of the player's country. Those
 * thresholds sit in table_, which LoadThresholdTable fills from saved or shipped text and
 * UpdateRevenueJson later replaces with a download. LoadThresholdTable has to run before daily
 * thresholds can be reported, since it installs the check in the records.
 */
#include "services/AdRevenue.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "Debuger/GameLog.h"
#include "core/Const.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "services/ContentServerUrl.h"
#include "services/FirebaseSDK.h"
#include "services/SdkMgr.h"

namespace {

constexpr int kTopStep = 10;
constexpr float kPollSeconds = 0.1f;
constexpr std::chrono::milliseconds kDownloadTimeLimit{10000};

eng::Properties RevenueMap(double value) {
  return eng::Properties{{"currency", std::string(AdRevenue::Currency)}, {"value", value}};
}

// Accepts 1 to 8 capital letters: "US" passes, while "us", "U1" and an empty code do not.
bool IsCountryCode(std::string_view code) {
  return !code.empty() && code.size() <= AdRevenue::MaxCountryCodeLength &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// nullopt means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadShippedTable() {
  std::ifstream in(eng::Application::contentPath() / AdRevenue::ShippedTable);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The event sent to all three services: tracking by name, app analytics (which adds "u" to this
// very map), then attribution, which therefore gets "u" as well.
void SendToAllServices(std::string_view name, eng::Properties data) {
  SdkMgr* sdk = SdkMgr::Instance();
  sdk->SendShuShuEvent(name, data);
  sdk->SendFireBaseEvent(name, data);
  sdk->SendEventAppsFlyer(name, data);
}

}  // namespace

// ---- per impression ----

void AdRevenue::UpdatePaidEvent(double revenue) {
  RecordDataMgr* records = RecordDataMgr::Instance();
  records->SetPlayerRevenue(records->PlayerRevenue() + revenue);

  // Only these two events depend on Firebase being ready; the totals are kept either way.
  if (FirebaseSDK::IsReady()) {
    const eng::Properties impression{{"value", revenue}, {"currency", std::string(Currency)}};
    UMengHelper::LogEvent("Ad_Impression_Revenue", impression);
    UMengHelper::LogEvent("ad_impression", impression);
  }

  const double total = records->Total_Ads_Revenue() + revenue;
  // Stored before the report, which leaves the value alone below a cent and zeroes it otherwise.
  records->SetTotal_Ads_Revenue(total);
  GameLog::Debug("[Impression] Report Revenue_001: " + eng::Culture::ToString(revenue));
  ReportTotalRevenue(total);

  GameLog::Debug("OnBannerAdPaidEvent.Revenue" + eng::Culture::ToString(revenue) + "____" +
                 records->GetRecordDataStr(RecordKey::GamePlayCountry, 0, "") +
                 "_____Revenve:" + eng::Culture::ToString(revenue));
}

void AdRevenue::ReportTotalRevenue(double total) {
  RecordDataMgr* records = RecordDataMgr::Instance();
  // Tested first, because such a total would also pass the report limit below.
  if (total >= ErrorTotal) {
    // So much at once is a fault of the ad network's report, not revenue.
    SdkMgr::Instance()->SendShuShuEvent("tachi_error", eng::Properties{{"value", total}});
    records->SetTotal_Ads_Revenue(0);
    return;
  }
  // Below a cent the stored total just keeps growing. Three impressions of 0.004 give 0.004, 0.008
  // and 0.012; the third is sent as 0.012 and the sum starts again at 0.
  if (total < ReportTotal) return;
  GameLog::Debug("[Impression] Report Revenue_001 Success: " + eng::Culture::ToString(total));
  SendToAllServices("Total_Ads_Revenue_001", RevenueMap(total));
  records->SetTotal_Ads_Revenue(0);
}

// ---- daily thresholds ----

void AdRevenue::CheckDailyRevenue(double v) {
  RecordDataMgr* records = RecordDataMgr::Instance();
  records->playerRevenue = v;
  // Read with default 0: the records answer the default for a cached 0, and 0 is a live index.
  const int i = records->GetRecordDataInt(RecordKey::TJ_Index, 0, 0);
  if (i < 0) return;
  const std::string country = records->GetRecordDataStr(RecordKey::GamePlayCountry, 0, "");
  GameLog::Error("Country: " + country);
  const auto found = table_.find(country);
  if (found == table_.end() || i >= static_cast<int>(found->second.size())) return;
  const double threshold = found->second[static_cast<std::size_t>(i)];
  GameLog::Debug("收益上报allRevenue:" + eng::Culture::ToString(v));
  GameLog::Debug("收益上报percent:" + eng::Culture::ToString(threshold));
  // One call reports one threshold at most. With the list 0.5, 0.4, 0.3, 0.2, 0.1 and index 4, a
  // revenue of 0.25 passes 0.1 and sends Top50 (10 * 4 + 10); the index drops to 3, and 0.2 is
  // tested at the next call. After index 0 it becomes -1, which ends the check at the top.
  if (v >= threshold) {
    const std::string name = eng::Culture::Format("AdLTV_OneDay_Top{0}Percent", kTopStep * i + kTopStep);
    GameLog::Debug("收益上报properties " + name);
    SendToAllServices(name, eng::Properties{{"value", v}, {"currency", std::string(Currency)}});
    records->SetRecordDataInt(RecordKey::TJ_Index, i - 1, 0);
  }
  records->SetRecordDataForDayStr(RecordKey::AdPlayerRevenue, eng::Culture::ToString(v));
}

// ---- the threshold table ----

AdRevenue::Table AdRevenue::BuiltInTable() {
  Table table(Const::AdLTV_OneDay_Top_Dic().begin(), Const::AdLTV_OneDay_Top_Dic().end());
  for (auto& entry : table) std::sort(entry.second.begin(), entry.second.end(), std::greater<>());
  return table;
}

// One bad value refuses the whole table, while a bad country code drops only its own entry. Values
// are checked first, so a malformed list refuses the file even under a code that would be skipped.
AdRevenue::Table AdRevenue::ToDouble(const nlohmann::json& parsed) {
  Table table;
  if (!parsed.is_object()) return {};
  for (const auto& [country, values] : parsed.items()) {
    if (!values.is_array()) return {};
    std::vector<double> list;
    for (const auto& value : values) {
      // A number without a decimal point is an integer here and makes the file unusable.
      if (!value.is_number_float()) return {};
      list.push_back(value.get<double>());
    }
    if (!IsCountryCode(country)) {
      GameLog::Warn("Taichi table: country code skipped (" + std::to_string(country.size()) + " characters)");
      continue;
    }
    // Falling, whatever order the file has: index 4 (Top50) is then the lowest threshold.
    std::sort(list.begin(), list.end(), std::greater<>());
    table.emplace(country, std::move(list));
  }
  return table;
}

AdRevenue::Table AdRevenue::ParseTable(std::string_view text) {
  if (text.size() > MaxTableBytes) {
    GameLog::Error("Error getting response: threshold table of " + std::to_string(text.size()) +
                   " bytes refused");
    return {};
  }
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    GameLog::Error("Error getting response: the threshold table is not JSON");
    return {};
  }
  Table table = ToDouble(parsed);
  if (table.empty()) GameLog::Error("Error getting response: the threshold table has no usable country");
  return table;
}

void AdRevenue::LoadThresholdTable() {
  RecordDataMgr* records = RecordDataMgr::Instance();
  records->dailyRevenueCheck = [](double v) { AdRevenue::Instance()->CheckDailyRevenue(v); };
  std::string text = records->GetRecordDataStr(RecordKey::Taichi_Json_Data, 0, "");
  if (text.empty()) {
    const std::optional<std::string> shipped = ReadShippedTable();
    if (!shipped) {
      GameLog::Error("Taichi table: " + std::string(ShippedTable) + " is missing; the built-in table stays");
    } else {
      text = *shipped;
      // Later loads read this saved copy; the shipped file is opened only while nothing is saved.
      records->SetRecordDataStr(RecordKey::Taichi_Json_Data, text, 0);
    }
  }
  if (!text.empty()) {
    Table loaded = ParseTable(text);
    // Text that yields no usable country leaves table_ as it was.
    if (!loaded.empty()) table_ = std::move(loaded);
  }
  StartUpdateRevenueJson();
}

std::string AdRevenue::RemoteTableUrl() {
  return ContentServerFileUrl(RemoteTable);
}

void AdRevenue::StartUpdateRevenueJson() {
  if (updating_) return;
  StartRoutine(UpdateRevenueJson());
}

eng::Routine AdRevenue::UpdateRevenueJson() {
  const std::string url = remoteUrlOverride_.empty() ? RemoteTableUrl() : remoteUrlOverride_;
  if (url.empty()) co_return;  // no content server: the shipped table stays
  updating_ = true;
  eng::HttpOptions options;
  options.totalTimeout = kDownloadTimeLimit;
  eng::HttpRequestHandle request =
      client_.Get(url, options);
  while (!request->IsDone()) {
    co_await eng::WaitRealSeconds{kPollSeconds};
    client_.Pump();
    // Stops a body that passes 64 KB while it is still arriving; one that completes between two
    // polls is caught by the size test in ParseTable.
    if (!request->IsDone() && request->BytesReceived() > MaxTableBytes) request->Abort();
  }
  // Cleared ahead of the exits below, so a failed download does not block the next refresh.
  updating_ = false;
  // Download failures end quietly: the table in use stays.
  if (!request->Succeeded()) co_return;
  Table downloaded = ParseTable(request->Body());
  if (downloaded.empty()) co_return;
  table_ = std::move(downloaded);
  // Saved only after it has parsed, so an unusable download never displaces the saved text.
  RecordDataMgr::Instance()->SetRecordDataStr(RecordKey::Taichi_Json_Data, request->Body(), 0);
}

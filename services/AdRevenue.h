#pragma once
// Revenue of paid ad impressions: the per-impression revenue events, the running total reported
// whenever it reaches a cent, and the daily ad-value thresholds by country ("Taichi"), each
// reported once per day from the lowest threshold up.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MonoSingleton.h"
#include "engine/kernel/Routine.h"
#include "engine/net/HttpClient.h"

class AdRevenue : public MonoSingleton<AdRevenue> {
  ENG_COMPONENT(AdRevenue)

 public:
  // Country code -> thresholds; index i carries the label Top(10 i + 10) Percent and the values
  // fall with the index, so the walk from index 4 down meets them in ascending order.
  using Table = std::map<std::string, std::vector<double>, std::less<>>;

  static constexpr std::string_view ShippedTable = "Configs/Taichi.json";
  static constexpr std::string_view RemoteTable = "Taichi.json.txt";
  static constexpr std::string_view Currency = "USD";
  static constexpr double ErrorTotal = 4.0;
  // The single-precision cent (0.0099999998), as the total has always been compared with.
  static constexpr double ReportTotal = 0.01f;
  static constexpr std::size_t MaxTableBytes = 64 * 1024;
  static constexpr std::size_t MaxCountryCodeLength = 8;

  // One paid impression of this revenue in US dollars.
  void UpdatePaidEvent(double revenue);

  // The threshold table: the saved download, else the shipped file (then saved); then the refresh
  // from the content server starts. Also connects the daily check to the records.
  void LoadThresholdTable();
  void StartUpdateRevenueJson();
  bool IsUpdatingRevenueJson() const { return updating_; }

  // The daily check of the records' day revenue set to v (installed as their dailyRevenueCheck).
  void CheckDailyRevenue(double v);

  // The table of a parsed threshold file; empty when any value is not an array of numbers written
  // with a decimal point. Lists are put in falling order; bad country codes are skipped.
  static Table ToDouble(const nlohmann::json& parsed);
  // Text to table; empty with a log line when it is not JSON or too large.
  static Table ParseTable(std::string_view text);

  // The built-in thresholds, in falling order like every loaded table.
  static Table BuiltInTable();

  const Table& table() const { return table_; }
  void SetTable(Table table) { table_ = std::move(table); }
  // Where the refresh reads from: the kit's content server.
  static std::string RemoteTableUrl();
  // Tests point the refresh elsewhere; empty restores the content server.
  void SetRemoteTableUrlForTest(std::string url) { remoteUrlOverride_ = std::move(url); }

 private:
  eng::Routine UpdateRevenueJson();
  void ReportTotalRevenue(double total);

  // The built-in table until a file replaces it.
  Table table_ = BuiltInTable();
  eng::HttpClient client_;
  bool updating_ = false;
  std::string remoteUrlOverride_;
};

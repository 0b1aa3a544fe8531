/*
 * Feeds paid impressions to AdRevenue and reads from the recorded SDK calls what reached tracking,
 * app analytics and attribution. Two sums run side by side: a total that is reported and cleared
 * from one cent up, and a sum for the day that is held against the thresholds of the player's
 * country. The other tests follow the threshold table from its sources (saved copy, shipped file,
 * download) through ParseTable. Records, clock and the AdRevenue instance are shared state, so
 * SetUp puts them in a known state first.
 */
#include "services/AdRevenue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/WallClock.h"
#include "tests/services/SdkFixture.h"
#include "tests/support/ContentServer.h"
#include "tests/support/TempFolder.h"

namespace quor::test {
namespace {

using eng::OptionalProperties;
using eng::Properties;

// Nothing listens here, so a refresh started by a test ends at once with a network error.
constexpr const char* kNoServer = "http://127.0.0.1:9/Taichi.json.txt";

class AdRevenueTest : public SdkFixture {
 protected:
  // The clock is fixed first, at ten in the morning, because the daily records depend on the date.
  // The log is cleared after InitSdk so that start-up events are not counted. The dead address is
  // set before the table is loaded, which keeps a refresh from reaching a real server.
  void SetUp() override {
    SdkFixture::SetUp();
    eng::WallClock::SetForTest(eng::DateTime(2026, 12, 17, 10, 0, 0, 0, eng::DateTimeKind::Local));
    MakeAppAnalyticsReady();
    sdk->isFirst = true;
    sdk->InitSdk();
    log->clear();
    records = RecordDataMgr::Instance();
    records->SetRecordDataStr(RecordKey::GamePlayCountry, "US", 0);
    revenue = AdRevenue::Instance();
    revenue->SetRemoteTableUrlForTest(kNoServer);
    revenue->LoadThresholdTable();
  }
  void TearDown() override {
    // The hook sits on the shared record manager, so it is dropped before the base takes the
    // services down.
    RecordDataMgr::Instance()->dailyRevenueCheck = nullptr;
    SdkFixture::TearDown();
  }

  // Names of everything sent to the three services since the last clear.
  std::vector<std::string> Sent() const {
    // The kind is put before the name because the same event name can go to several services, as
    // the total does.
    std::vector<std::string> names;
    for (const eng::SdkCall& call : *log)
      if (call.kind == "track" || call.kind == "log_event" || call.kind == "attribution_event")
        names.push_back(call.kind + " " + call.name);
    return names;
  }
  std::string Today() const { return records->GetRecordDataForDayStr(RecordKey::AdPlayerRevenue); }

  RecordDataMgr* records = nullptr;
  AdRevenue* revenue = nullptr;
};

// Two payments make 0.008 and stay silent; the third makes 0.012, passes 0.01 and is reported with
// the whole sum, not with the last payment.
TEST_F(AdRevenueTest, TheTotalIsReportedOnceItReachesACent) {
  revenue->UpdatePaidEvent(0.004);
  revenue->UpdatePaidEvent(0.004);
  EXPECT_TRUE(Calls("track").empty());
  revenue->UpdatePaidEvent(0.004);

  const auto tracked = Calls("track");
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].name, "Total_Ads_Revenue_001");
  ASSERT_TRUE(tracked[0].props);
  EXPECT_EQ(tracked[0].props->Keys(), (std::vector<std::string>{"currency", "value"}));
  EXPECT_NEAR(std::get<double>(*tracked[0].props->Find("value")), 0.012, 1e-12);

  const auto app = Calls("log_event");
  // App analytics also receives the events for single impressions, so the total is looked for at
  // the end of its calls.
  ASSERT_EQ(app.back().name, "Total_Ads_Revenue_001");
  EXPECT_EQ(app.back().props->Keys(), (std::vector<std::string>{"currency", "value", "u"}));
  EXPECT_TRUE(std::holds_alternative<double>(*app.back().props->Find("value")));
  EXPECT_EQ(*app.back().props->Find("u"), eng::PropertyValue(std::string("1")));

  const auto attributed = Calls("attribution_event");
  ASSERT_EQ(attributed.size(), 1u);
  // Attribution takes the value as text, "0.012", where the other two services get a double.
  EXPECT_EQ(attributed[0].props,
            OptionalProperties(Properties{
                {"currency", std::string("USD")}, {"value", std::string("0.012")}, {"u", std::string("1")}}));
  // Reporting empties the stored total; otherwise the next payment, however small, would report
  // the same money again.
  EXPECT_EQ(records->Total_Ads_Revenue(), 0);
}

TEST_F(AdRevenueTest, EveryImpressionGoesToAppAnalyticsWhileItIsReady) {
  revenue->UpdatePaidEvent(0.001);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"log_event Ad_Impression_Revenue", "log_event ad_impression"}));
  EXPECT_EQ(Calls("log_event")[0].props,
            OptionalProperties(Properties{{"value", 0.001}, {"currency", std::string("USD")}}));

  // The two payments add up to 0.002, well below a cent, so an empty list here means that the
  // impression events themselves were dropped.
  FirebaseSDK::Instance->firebaseStatus = FirebaseStatus::FAILED;
  log->clear();
  revenue->UpdatePaidEvent(0.001);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(AdRevenueTest, AnImplausibleTotalIsAnErrorAndCleared) {
  records->SetRecordDataStr(RecordKey::GamePlayCountry, "ZZ", 0);  // no daily events in the way
  // 4.5 is far more than one payment is expected to bring, so an error event carries the value in
  // place of the usual report. The total is cleared all the same, or the following payments would
  // keep failing on it.
  revenue->UpdatePaidEvent(4.5);
  EXPECT_EQ(eng::NamesOfKind(*log, "track"), std::vector<std::string>{"tachi_error"});
  EXPECT_EQ(Calls("track")[0].props, OptionalProperties(Properties{{"value", 4.5}}));
  EXPECT_TRUE(Calls("attribution_event").empty());
  EXPECT_EQ(records->Total_Ads_Revenue(), 0);
}

TEST_F(AdRevenueTest, AStoredTotalWithACommaStillCounts) {
  // The comma must be read as a decimal point. Then 0.005 + 0.005 lands on the cent exactly, which
  // already counts as reached; a total misread as 0 would stay at 0.005 and send nothing.
  records->SetRecordDataStr(RecordKey::Total_Ads_RevenueFlag, "0,005", 0);
  revenue->UpdatePaidEvent(0.005);
  ASSERT_EQ(eng::NamesOfKind(*log, "track"), std::vector<std::string>{"Total_Ads_Revenue_001"});
  EXPECT_NEAR(std::get<double>(*Calls("track")[0].props->Find("value")), 0.01, 1e-12);
}

TEST_F(AdRevenueTest, DailyThresholdsAreReportedFromTheLowestUpOncePerDay) {
  // US thresholds, shipped in falling order: 0.305 0.193 0.136 0.1 0.073 (index 4 = Top50).
  struct Step {
    double impression;
    const char* daily;  // "" for none
    int indexAfter;
  };
  const Step steps[] = {
      {0.05, "", 4},                            // day 0.05
      {0.03, "AdLTV_OneDay_Top50Percent", 3},   // 0.08 >= 0.073
      {0.001, "", 3},                           // 0.081 < 0.1
      {0.02, "AdLTV_OneDay_Top40Percent", 2},   // 0.101
      {0.2, "AdLTV_OneDay_Top30Percent", 1},    // 0.301: one threshold per impression
      {0.001, "AdLTV_OneDay_Top20Percent", 0},  // 0.302
      {0.01, "AdLTV_OneDay_Top10Percent", -1},  // 0.312
      {0.5, "", -1},                            // nothing more today, and the day record rests
  };
  double day = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.impression);
    log->clear();
    // TJ_Index points at the next threshold to reach and falls to -1 when none is left. It is read
    // before the payment, because at -1 the day's record no longer grows: the last row's 0.5
    // leaves the sum at 0.312.
    if (records->GetRecordDataInt(RecordKey::TJ_Index, 0, 0) >= 0) day += s.impression;
    revenue->UpdatePaidEvent(s.impression);
    std::vector<std::string> daily;
    // The cent total is tracked in the same log, for instance by the first row's 0.05, so the
    // daily events are picked out by their prefix.
    for (const eng::SdkCall& call : Calls("track"))
      if (call.name.starts_with("AdLTV")) daily.push_back(call.name);
    EXPECT_EQ(daily, s.daily[0] ? std::vector<std::string>{s.daily} : std::vector<std::string>{});
    EXPECT_EQ(records->GetRecordDataInt(RecordKey::TJ_Index, 0, 0), s.indexAfter);
    EXPECT_NEAR(records->PlayerRevenue(), day, 1e-9);
    if (s.daily[0]) {
      const auto tracked = Calls("track");
      const auto it = std::find_if(tracked.begin(), tracked.end(),
                                   [](const auto& c) { return c.name.starts_with("AdLTV"); });
      EXPECT_EQ(it->props->Keys(), (std::vector<std::string>{"value", "currency"}));
      EXPECT_NEAR(std::get<double>(*it->props->Find("value")), day, 1e-9);
      const auto attributed = eng::NamesOfKind(*log, "attribution_event");
      EXPECT_NE(std::find(attributed.begin(), attributed.end(), s.daily), attributed.end());
    }
  }

  // The next day starts from the lowest threshold again.
  eng::WallClock::Advance(eng::TimeSpan::FromDays(1));
  log->clear();
  revenue->UpdatePaidEvent(0.08);
  EXPECT_EQ(eng::NamesOfKind(*log, "attribution_event").front(), "AdLTV_OneDay_Top50Percent");
  EXPECT_EQ(records->GetRecordDataInt(RecordKey::TJ_Index, 0, 0), 3);
}

TEST_F(AdRevenueTest, AnUnknownCountryKeepsNoDailyRevenue) {
  records->SetRecordDataStr(RecordKey::GamePlayCountry, "ZZ", 0);
  // A country without thresholds loses the daily part alone. Both payments exceed a cent and the
  // total is cleared in between, which gives two reports.
  revenue->UpdatePaidEvent(0.5);
  revenue->UpdatePaidEvent(0.5);
  for (const std::string& name : Sent()) EXPECT_EQ(name.find("AdLTV"), std::string::npos) << name;
  EXPECT_EQ(Today(), "");
  EXPECT_EQ(eng::NamesOfKind(*log, "log_event").front(), "Ad_Impression_Revenue");
  EXPECT_EQ(eng::NamesOfKind(*log, "track"),
            (std::vector<std::string>{"Total_Ads_Revenue_001", "Total_Ads_Revenue_001"}));
}

TEST_F(AdRevenueTest, TableFilesAreCheckedBeforeUse) {
  struct Case {
    const char* text;
    AdRevenue::Table table;
  };
  // Accepted lists come back sorted from high to low, whatever their order in the file. Whole
  // numbers, texts among the numbers, a top level that is no object and cut-off JSON give an empty
  // table. In the last row the keys that are not country codes are skipped and RU is kept.
  const Case cases[] = {
      {R"({"US":[0.1,0.2,0.3,0.4,0.5]})", {{"US", {0.5, 0.4, 0.3, 0.2, 0.1}}}},
      {R"({"US":[0.5,0.4,0.3,0.2,0.1],"VN":[0.01,0.02,0.03,0.04,0.05]})",
       {{"US", {0.5, 0.4, 0.3, 0.2, 0.1}}, {"VN", {0.05, 0.04, 0.03, 0.02, 0.01}}}},
      {R"({"US":[1,2,3,4,5]})", {}},
      {R"({"US":[0.1,2,0.3,0.4,0.5]})", {}},
      {R"({"US":"0.1"})", {}},
      {R"({"US":[0.1,"0.2"]})", {}},
      {R"([0.1])", {}},
      {R"({"US":[0.1,)", {}},
      {R"({"usa":[0.1],"TOOLONGCODE":[0.2],"RU":[0.3]})", {{"RU", {0.3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AdRevenue::ParseTable(c.text), c.table);
  }
  // Spaces are legal inside a JSON array, so this text is well formed and its US list is fine; its
  // length alone must make it fail.
  const std::string huge = "{\"US\":[0.1],\"pad\":[" + std::string(AdRevenue::MaxTableBytes, ' ') + "0.1]}";
  EXPECT_TRUE(AdRevenue::ParseTable(huge).empty());
}

TEST_F(AdRevenueTest, TheShippedTableIsUsedAndSavedWhenNoneIsSaved) {
  // SetUp has already loaded the table with nothing saved, and that load wrote the shipped text
  // into the record.
  const std::string saved = records->GetRecordDataStr(RecordKey::Taichi_Json_Data, 0, "");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(AdRevenue::ParseTable(saved), revenue->table());
  ASSERT_TRUE(revenue->table().contains("US"));
  // The shipped lists already fall, five thresholds each, so every label carries what it says.
  for (const auto& [country, list] : AdRevenue::ToDouble(nlohmann::json::parse(saved))) {
    SCOPED_TRACE(country);
    EXPECT_EQ(list.size(), 5u);
    // Ascending order read backwards is falling order read forwards; equal neighbours would pass
    // too.
    EXPECT_TRUE(std::is_sorted(list.rbegin(), list.rend()));
  }
  // The unconverted lists are checked as well, so that a sort during conversion cannot hide a
  // shipped list in the wrong order.
  const nlohmann::json raw = nlohmann::json::parse(saved);
  for (const auto& [country, list] : raw.items())
    EXPECT_TRUE(std::is_sorted(list.rbegin(), list.rend())) << country;

  // A saved download wins over the shipped file.
  records->SetRecordDataStr(RecordKey::Taichi_Json_Data, R"({"DE":[0.3,0.2,0.1]})", 0);
  // The saved table replaces the loaded one as a whole: US is gone and DE alone is left.
  AdRevenue::Instance()->LoadThresholdTable();
  EXPECT_EQ(revenue->table(), (AdRevenue::Table{{"DE", {0.3, 0.2, 0.1}}}));
}

TEST_F(AdRevenueTest, TheBuiltInTableAlsoFalls) {
  // The built-in lists have to satisfy the same two conditions as the shipped file, five values in
  // falling order, because labels are chosen by index.
  for (const auto& [country, list] : AdRevenue::BuiltInTable()) {
    EXPECT_EQ(list.size(), 5u) << country;
    EXPECT_TRUE(std::is_sorted(list.rbegin(), list.rend())) << country;
  }
}

class AdRevenueRefreshTest : public AdRevenueTest {
 protected:
  // Steps the game until the refresh ends, with short sleeps that leave the server time to answer.
  // The limit of ten seconds uses the steady clock, since the game's wall clock is fixed by SetUp.
  // Returns false when the limit passes first.
  bool RunRefresh(const std::string& url) {
    revenue->SetRemoteTableUrlForTest(url);
    revenue->StartUpdateRevenueJson();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (revenue->IsUpdatingRevenueJson() && std::chrono::steady_clock::now() < deadline) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !revenue->IsUpdatingRevenueJson();
  }

  // Declared before the server, which is built from its path; members are destroyed in reverse, so
  // the server goes before its folder.
  TempFolder served{"quor-taichi"};
  ContentServer server{served.path()};
};

TEST_F(AdRevenueRefreshTest, ADownloadReplacesTheTableOnlyWhenItIsGood) {
  ASSERT_TRUE(server.Start());
  const AdRevenue::Table shipped = revenue->table();
  const std::string savedBefore = records->GetRecordDataStr(RecordKey::Taichi_Json_Data, 0, "");

  struct Case {
    const char* what;
    ContentRule rule;
    bool replaces;
  };
  ContentRule missing;
  missing.status = 404;
  ContentRule integers;
  integers.body = R"({"US":[1,2,3,4,5]})";
  ContentRule good;
  good.body = R"({"US":[0.1,0.2,0.3,0.4,0.5]})";
  // The refused downloads run first because they are compared with the shipped table, which the
  // good one replaces for the rest of the test.
  const Case cases[] = {{"404", missing, false}, {"integers", integers, false}, {"good", good, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.SetRule("Taichi.json.txt", c.rule);
    ASSERT_TRUE(RunRefresh(server.Url("Taichi.json.txt")));
    const std::string saved = records->GetRecordDataStr(RecordKey::Taichi_Json_Data, 0, "");
    if (c.replaces) {
      EXPECT_EQ(revenue->table(), (AdRevenue::Table{{"US", {0.5, 0.4, 0.3, 0.2, 0.1}}}));
      // The record keeps the downloaded text as it came, still rising, while the table in use is
      // sorted.
      EXPECT_EQ(saved, *c.rule.body);
    } else {
      EXPECT_EQ(revenue->table(), shipped);
      EXPECT_EQ(saved, savedBefore);
    }
  }
  server.Stop();
}

}  // namespace
}  // namespace quor::test

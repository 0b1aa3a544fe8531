/*
 * Drives SdkMgr through its start and its send calls and compares what reaches the tracking, app
 * analytics and attribution services. Their calls land in one shared log, in order. InitSdk writes
 * start events of its own, so tests on a single send run it first, clear the log and then send.
 * Flags that shape the start, such as isFirst and DefaultOpen, are set before InitSdk.
 * BuildProperties is tested without a start, since it returns the map instead of sending it.
 */
#include "services/SdkMgr.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "engine/kernel/WallClock.h"
#include "services/KitAnalyticsSink.h"
#include "tests/services/SdkFixture.h"

namespace quor::test {
namespace {

using eng::OptionalProperties;
using eng::Properties;
using eng::PropertyValue;

// Keys and value types of a map, in order: "page:string song_id:int32 ...".
std::string Shape(const OptionalProperties& props) {
  // A missing map reads "null" and an existing but empty one reads "", so a comparison tells the
  // two apart.
  if (!props) return "null";
  std::string out;
  for (const auto& [key, value] : *props)
    out += (out.empty() ? "" : " ") + key + ":" + std::string(eng::TypeName(value));
  return out;
}

// Fixed run figures that make the derived values easy to work out: progress 0.5 of length 120
// gives a game_duration of 60 and a process of 50.
class FixedRun : public RunAnalyticsFacts {
 public:
  float Progress() const override { return 0.5f; }
  float MusicLength() const override { return 120.0f; }
  int Stars() const override { return 2; }
};

class SdkMgrTest : public SdkFixture {};

TEST_F(SdkMgrTest, SendsBeforeInitSdkAreDropped) {
  // App analytics is made ready so that its silence below comes from the missing InitSdk, not from
  // the service.
  MakeAppAnalyticsReady();
  sdk->SendShuShuEvent(Event_DataType::page_show, "main");
  sdk->SendShuShuEvent("tachi_error", Properties{{"value", 4.5}});
  sdk->SendFireBaseEvent("ad_impression", Properties{{"value", 0.1}});
  sdk->SendEventAppsFlyer("af_app_opened", std::nullopt);
  EXPECT_TRUE(log->empty());

  sdk->InitSdk();
  log->clear();
  sdk->SendShuShuEvent(Event_DataType::page_show, "main");
  EXPECT_EQ(eng::NamesOfKind(*log, "track"), std::vector<std::string>{"page_show"});
}

TEST_F(SdkMgrTest, ThirteenValueFormKeepsItsKeyOrderAndTypes) {
  sdk->UseRunFacts(std::make_shared<FixedRun>());
  sdk->InitSdk();
  log->clear();
  // The twelve values after the event become thirteen keys: the song id yields both song_id and
  // song_name, and the three true flags ask for game_duration, process and star, which come from
  // the run facts.
  sdk->SendShuShuEvent(Event_DataType::game_finish, "result", 11001, "000", 3, true, true, true, "x", 1, 2, 3,
                       2);
  const auto tracked = Calls("track");
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].name, "game_finish");
  EXPECT_EQ(
      Shape(tracked[0].props),
      "page:string song_id:int32 song_name:string button_id:string skin_id:int32 game_duration:float "
      "process:int32 star:int32 fail_reason:string item_id:int32 weapon_id:int32 cat_id:int32 mode:int32");
  const Properties& p = *tracked[0].props;
  EXPECT_EQ(*p.Find("song_name"), PropertyValue(std::string("Cardboard Skyline")));
  // 0.5 * 120 stays a float, while the progress below is sent as a whole percentage, 0.5 becoming
  // int32 50.
  EXPECT_EQ(*p.Find("game_duration"), PropertyValue(60.0f));
  EXPECT_EQ(*p.Find("process"), PropertyValue(std::int32_t{50}));
  EXPECT_EQ(*p.Find("star"), PropertyValue(std::int32_t{2}));
  EXPECT_EQ(*p.Find("mode"), PropertyValue(std::int32_t{2}));
}

TEST_F(SdkMgrTest, ThirteenValueFormSendsOnlyWhatIsSet) {
  struct Case {
    const char* what;
    OptionalProperties built;
    std::string shape;
  };
  // An empty string, a zero or a false flag adds no key, and with no key at all the result is a
  // missing map, not an empty one. In the last case skin 5, weapon 7 and mode 1 go in while the
  // zero item and cat between them are skipped.
  const Case cases[] = {
      {"nothing set", sdk->BuildProperties("", 0, "", 0, false, false, false, "", 0, 0, 0, 0), "null"},
      {"page and button", sdk->BuildProperties("main", 0, "003", 0, false, false, false, "", 0, 0, 0, 0),
       "page:string button_id:string"},
      {"song only", sdk->BuildProperties("", 11003, "", 0, false, false, false, "", 0, 0, 0, 0),
       "song_id:int32 song_name:string"},
      {"ids only", sdk->BuildProperties("", 0, "", 5, false, false, false, "", 0, 7, 0, 1),
       "skin_id:int32 weapon_id:int32 mode:int32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shape(c.built), c.shape);
  }
}

// An unknown song id still adds the song_name key, with a null value, so the keys stay the same as
// for a known song.
TEST_F(SdkMgrTest, AnOwnSongNotInTheTableHasANullName) {
  const OptionalProperties built =
      sdk->BuildProperties("", 999999, "", 0, false, false, false, "", 0, 0, 0, 0);
  ASSERT_TRUE(built);
  EXPECT_EQ(Shape(built), "song_id:int32 song_name:null");
}

TEST_F(SdkMgrTest, WithoutARunTheRunValuesAreZero) {
  // No run facts are given here; the three flags still add their keys, with zeros of the usual
  // types: float for the duration, int32 for the other two.
  const OptionalProperties built = sdk->BuildProperties("", 0, "", 0, true, true, true, "", 0, 0, 0, 0);
  ASSERT_TRUE(built);
  EXPECT_EQ(*built->Find("game_duration"), PropertyValue(0.0f));
  EXPECT_EQ(*built->Find("process"), PropertyValue(std::int32_t{0}));
  EXPECT_EQ(*built->Find("star"), PropertyValue(std::int32_t{0}));
}

TEST_F(SdkMgrTest, FirstLaunchStartSendsTheStartEventsInOrder) {
  sdk->isFirst = true;
  sdk->InitSdk();
  std::vector<std::string> sequence;
  // Keeps the five kinds whose order is compared and leaves out the property and setup calls. A
  // call without a name leaves a trailing space, as in "additional_data ".
  for (const eng::SdkCall& call : *log)
    if (call.kind == "track" || call.kind == "track_first" || call.kind == "attribution_event" ||
        call.kind == "attribution_start" || call.kind == "additional_data")
      sequence.push_back(call.kind + " " + call.name);
  // The tracking ids go to attribution as additional data before attribution starts, and
  // af_install follows that start.
  EXPECT_EQ(sequence, (std::vector<std::string>{"track_first device_active", "track game_start",
                                                "additional_data ", "attribution_start ",
                                                "attribution_event af_install", "track load_ta_success"}));
  // device_active has its own kind, track_first, so tracked[0] is game_start and tracked[1] is
  // load_ta_success, which carries no map.
  const auto tracked = Calls("track");
  EXPECT_EQ(tracked[0].props, OptionalProperties(Properties{{"is_first", true}}));
  EXPECT_EQ(tracked[1].props, OptionalProperties());
  EXPECT_EQ(Calls("additional_data")[0].props,
            OptionalProperties(Properties{{"ta_distinct_id", std::string("distinct-1")},
                                          {"ta_account_id", std::string("device-1")}}));
}

TEST_F(SdkMgrTest, LaterLaunchSendsNoDeviceActiveAndGameStartSaysSo) {
  sdk->isFirst = false;
  sdk->InitSdk();
  EXPECT_TRUE(Calls("track_first").empty());
  const auto tracked = Calls("track");
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked[0].name, "game_start");
  EXPECT_EQ(tracked[0].props, OptionalProperties(Properties{{"is_first", false}}));
}

TEST_F(SdkMgrTest, StartSetsSuperAndUserProperties) {
  sdk->isFirst = true;
  // The clock is pinned before the start so the times can be compared as exact text.
  eng::WallClock::SetForTest(eng::DateTime(2026, 12, 17, 15, 4, 5, 0, eng::DateTimeKind::Local));
  sdk->InitSdk();
  EXPECT_EQ(Shape(tracking->superProperties()),
            "is_phone:string brand:string app_version:string ram:int32 ab_test:string is_firstStart:bool");
  EXPECT_EQ(*tracking->superProperties().Find("is_firstStart"), PropertyValue(true));
  EXPECT_EQ(Calls("user_set_once").at(0).props,
            OptionalProperties(Properties{{"first_regist_time", std::string("2026-12-17 15:04:05")},
                                          {"first_install_time_3", std::string("2026-12-17 15:04:05")}}));
  EXPECT_EQ(Calls("user_set").at(0).props,
            OptionalProperties(Properties{{"last_game_start_time", std::string("2026-12-17 15:04:05")}}));
  EXPECT_EQ(Calls("auto_track").size(), 1u);
}

TEST_F(SdkMgrTest, TrackingSwitchedOffStopsAfterCalibration) {
  // With DefaultOpen false the start reports tracking off and calibrates the time, but sets no
  // super properties and does not start attribution.
  sdk->analy.DefaultOpen = false;
  sdk->InitSdk();
  EXPECT_EQ(eng::NamesOfKind(*log, "enable_tracking"), std::vector<std::string>{"off"});
  EXPECT_EQ(Calls("calibrate_time").size(), 1u);
  EXPECT_TRUE(Calls("super").empty());
  EXPECT_TRUE(Calls("attribution_start").empty());
  // load_ta_success still goes to the service, which drops it while switched off.
  EXPECT_EQ(eng::NamesOfKind(*log, "track"), std::vector<std::string>{"load_ta_success"});
}

TEST_F(SdkMgrTest, AppAnalyticsTypesEachValueAndAddsTheFirstLaunchFlag) {
  MakeAppAnalyticsReady();
  sdk->isFirst = true;
  sdk->InitSdk();
  log->clear();
  // Here int32 and float are turned into text, while double, int64 and string pass as they are.
  // The added u goes in as int32 1 and so reaches the service as "1".
  Properties data{
      {"a", std::int32_t{5}}, {"b", 0.5}, {"c", std::int64_t{7}}, {"d", std::string("x")}, {"f", 0.25f}};
  sdk->SendFireBaseEvent("e", data);
  const auto logged = Calls("log_event");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].name, "e");
  EXPECT_EQ(logged[0].props, OptionalProperties(Properties{{"a", std::string("5")},
                                                           {"b", 0.5},
                                                           {"c", std::int64_t{7}},
                                                           {"d", std::string("x")},
                                                           {"f", std::string("0.25")},
                                                           {"u", std::string("1")}}));
  // The caller's map is changed too.
  EXPECT_EQ(*data.Find("u"), PropertyValue(std::int32_t{1}));
}

TEST_F(SdkMgrTest, AppAnalyticsGetsNothingUntilReady) {
  MakeAppAnalyticsReady(false);
  sdk->InitSdk();
  log->clear();
  Properties data{{"value", 0.1}};
  sdk->SendFireBaseEvent("ad_impression", data);
  EXPECT_TRUE(Calls("log_event").empty());
  // The map gained u even though nothing was logged, so the key is added whether or not the
  // service is ready.
  EXPECT_EQ(*data.Find("u"), PropertyValue(std::int32_t{0}));
}

TEST_F(SdkMgrTest, AttributionGetsEveryValueAsText) {
  sdk->InitSdk();
  log->clear();
  // No type is kept here: even the double becomes text, and true becomes "True" with a capital.
  sdk->SendEventAppsFlyer("n",
                          Properties{{"value", 0.012}, {"ok", true}, {"n", std::int32_t{3}}, {"f", 0.25f}});
  sdk->SendEventAppsFlyer("empty", std::nullopt);
  const auto sent = Calls("attribution_event");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].props, OptionalProperties(Properties{{"value", std::string("0.012")},
                                                         {"ok", std::string("True")},
                                                         {"n", std::string("3")},
                                                         {"f", std::string("0.25")}}));
  EXPECT_EQ(sent[1].props, OptionalProperties(Properties()));
}

TEST_F(SdkMgrTest, TheKitsSongEventsGoOutWithTheSongName) {
  sdk->InitSdk();
  log->clear();
  KitAnalyticsSink sink;
  sink.SendShuShuEvent("song_load_fail", 11001, "timeout");
  sink.SendShuShuEvent("song_load_success", 11003, "");
  const auto tracked = Calls("track");
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_EQ(tracked[0].name, "song_load_fail");
  EXPECT_EQ(tracked[0].props, OptionalProperties(Properties{{"song_id", std::int32_t{11001}},
                                                            {"song_name", std::string("Cardboard Skyline")},
                                                            {"fail_reason", std::string("timeout")}}));
  // The empty reason is not sent as an empty string; its key is left out.
  EXPECT_EQ(Shape(tracked[1].props), "song_id:int32 song_name:string");
}

TEST_F(SdkMgrTest, ASecondInitSdkSendsNothingMore) {
  sdk->InitSdk();
  const std::size_t calls = log->size();
  sdk->InitSdk();
  EXPECT_EQ(log->size(), calls);
}

TEST_F(SdkMgrTest, RecordsTellTheFirstLaunch) {
  // The hook has to be connected before InitRecordData, which reports the first launch through it.
  SdkMgr::ConnectToRecords();
  RecordDataMgr::Instance()->InitRecordData();
  EXPECT_TRUE(sdk->isFirst);
  RecordDataMgr::Instance()->setSdkIsFirst = nullptr;
}

}  // namespace
}  // namespace quor::test

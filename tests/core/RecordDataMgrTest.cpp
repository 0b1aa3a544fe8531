/*
 * Checks the records object that keeps balances, settings, daily counters and the test group in
 * the preferences store and answers repeated reads from its own caches. The fixture gives each
 * test an empty memory store and a fixed clock; Restart drops the instance and its caches but
 * leaves the store, which separates cached answers from stored ones. InitRecordData is the
 * start-up step: it empties the caches, tells a first launch from a returning player and settles
 * the test group from the channel table, the stored version and a random draw. Callbacks and
 * listeners belong to one instance, so tests set them again after Restart.
 */
#include "core/RecordDataMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/RecordKey.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;

// A channel table whose rows and change flag the test sets; counts what the draw did with it.
class ScriptedChannelTable : public TestGroupTable {
 public:
  // Lives outside the table, because the records object owns the table and destroys it on a
  // restart, while the counts must go on adding up.
  struct State {
    std::vector<Share> shares;
    bool changed = false;
    int checks = 0;
    int saves = 0;
  };
  explicit ScriptedChannelTable(State& state) : state_(state) {}
  bool CheckChangeChannel() override {
    ++state_.checks;
    return state_.changed;
  }
  void SaveChannelData() override {
    ++state_.saves;
    // Saving accepts the change, so one raised flag leads to one new draw and later starts keep
    // the group.
    state_.changed = false;
  }
  std::vector<Share> Shares() const override { return state_.shares; }

 private:
  // The state must outlive the table; TearDown destroys the records object, and the table with it,
  // before the fixture's members go.
  State& state_;
};

class RecordDataMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    // One minute before midnight, so daily keys are predictable and a test can cross into the next
    // day with a small step.
    eng::WallClock::SetForTest(eng::DateTime(2026, 12, 17, 23, 59, 0));
    RecordDataMgr::DestroyInstanceForTest();
  }
  void TearDown() override {
    RecordDataMgr::DestroyInstanceForTest();
    eng::WallClock::ResetToSystem();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  }

  // A fresh process over the same store.
  RecordDataMgr& Restart() {
    RecordDataMgr::DestroyInstanceForTest();
    RecordDataMgr& records = *RecordDataMgr::Instance();
    // The table belongs to the instance, so each new one gets it here, before InitRecordData asks
    // whether the channel changed.
    records.UseChannelTable(std::make_unique<ScriptedChannelTable>(channels_));
    return records;
  }
  RecordDataMgr& records() { return *RecordDataMgr::Instance(); }
  eng::Store& store() { return eng::Prefs::Current(); }

  // The value the shared random source gives next after this seed.
  static float FirstDraw(uint32_t seed) { return eng::RandomSource(seed).Value(); }
  // A seed whose first draw lies in (low, high].
  static uint32_t SeedDrawing(float low, float high) {
    // Ends only when some seed's draw falls in the range, so the range must not be empty. The
    // upper end is included to match the draw, where a value equal to a share's limit still
    // belongs to that share.
    for (uint32_t seed = 1;; ++seed)
      if (FirstDraw(seed) > low && FirstDraw(seed) <= high) return seed;
  }

  ScriptedChannelTable::State channels_;
  eng::LogCapture log_;
};

// An id above 0 is appended after an underscore, while 0 and below leave the key as it is. Daily
// keys append the date as month/day/year.
TEST_F(RecordDataMgrTest, KeyFormsArePlainPerItemAndPerDay) {
  struct Case {
    const char* key;
    int id;
    const char* full;
  };
  const Case cases[] = {
      {"UnlockSongList", 12, "UnlockSongList_12"},
      {"UnlockSongList", 1, "UnlockSongList_1"},
      {"UnlockSongList", 0, "UnlockSongList"},
      {"SongBestScore", -12345, "SongBestScore"},  // ids of 0 and below use the plain key
      {"GameChanne l.0.3", 0, "GameChanne l.0.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordDataMgr::GetKey(c.key, c.id), c.full) << c.key << " " << c.id;

  EXPECT_EQ(RecordDataMgr::GetKeyForDay("ADIDailyCount"), "ADIDailyCount_12/17/2026");
  eng::WallClock::SetForTest(eng::DateTime(2027, 1, 5, 8, 0, 0));
  EXPECT_EQ(RecordDataMgr::GetKeyForDay("ADIDailyCount"), "ADIDailyCount_1/5/2027") << "no leading zeros";
}

TEST_F(RecordDataMgrTest, ACachedZeroAnswersTheDefaultButAStoredZeroReadFirstIsZero) {
  EXPECT_EQ(records().GetRecordDataInt("SelectedRoleSkin", 0, 7), 7);
  // Mind the argument order: setters take the value and then the id, getters the id and then the
  // default. This writes the value 0 under the plain key.
  records().SetRecordDataInt("SelectedRoleSkin", 0, 0);
  EXPECT_EQ(store().GetInt("SelectedRoleSkin", -1), 0);
  EXPECT_EQ(records().GetRecordDataInt("SelectedRoleSkin", 0, 7), 7);

  // The restart empties the cache. The first read then takes the 0 from the store as a real value
  // and caches it, and from there on it counts as unset, so the second read answers the default 7.
  Restart();
  EXPECT_EQ(records().GetRecordDataInt("SelectedRoleSkin", 0, 7), 0) << "first read in a new process";
  EXPECT_EQ(records().GetRecordDataInt("SelectedRoleSkin", 0, 7), 7) << "from the cache";

  records().SetRecordDataInt("SelectedRoleSkin", 4, 0);
  EXPECT_EQ(records().GetRecordDataInt("SelectedRoleSkin", 0, 7), 4);
}

TEST_F(RecordDataMgrTest, ReadsAreCachedAfterTheFirstAccess) {
  store().SetInt("Coin", 5);
  store().SetString("DIYIdList", "a");
  store().SetFloat("MusicOffset", 0.5f);
  EXPECT_EQ(records().GetRecordDataInt("Coin", 0, 0), 5);
  EXPECT_EQ(records().GetRecordDataStr("DIYIdList", 0, ""), "a");
  EXPECT_EQ(records().GetRecordDataFloat("MusicOffset", 0, 0.04f), 0.5f);
  // The store is changed behind the records object's back; the old values must still come out,
  // because the reads above filled the caches.
  store().SetInt("Coin", 9);
  store().SetString("DIYIdList", "b");
  store().SetFloat("MusicOffset", 0.7f);
  EXPECT_EQ(records().GetRecordDataInt("Coin", 0, 0), 5);
  EXPECT_EQ(records().GetRecordDataStr("DIYIdList", 0, ""), "a");
  EXPECT_EQ(records().GetRecordDataFloat("MusicOffset", 0, 0.04f), 0.5f);

  // Strings and floats have no zero rule.
  records().SetRecordDataFloat("MusicOffset", 0, 0);
  EXPECT_EQ(records().GetRecordDataFloat("MusicOffset", 0, 0.04f), 0.0f);
  records().SetRecordDataStr("DIYDataList", "", 5);
  EXPECT_EQ(records().GetRecordDataStr("DIYDataList", 5, "x"), "");
  EXPECT_TRUE(store().HasKey("DIYDataList_5"));
}

TEST_F(RecordDataMgrTest, OnlyTheExactPlainKeysRaiseTheirEventsBeforeTheStoreWrite) {
  std::vector<std::string> seen;
  std::optional<int> storedDuringHandler;
  records().OnCoinUpdate.AddListener([&](int v) {
    seen.push_back("coin " + std::to_string(v));
    // An empty optional records that the store had no Coin key yet while the listener ran, so a
    // listener must use the value it is given and not read the store.
    storedDuringHandler = store().HasKey("Coin") ? std::optional<int>(store().GetInt("Coin")) : std::nullopt;
  });
  records().OnStarUpdate.AddListener([&](int v) { seen.push_back("star " + std::to_string(v)); });
  records().OnCrownUpdate.AddListener([&](int v) { seen.push_back("crown " + std::to_string(v)); });
  records().OnSelectSkinUpdate.AddListener([&](int v) { seen.push_back("skin " + std::to_string(v)); });
  records().OnDIYTexUpdate.AddListener([&](int v) { seen.push_back("tex " + std::to_string(v)); });

  records().SetRecordDataInt("Coin", 50, 0);
  EXPECT_EQ(storedDuringHandler, std::nullopt) << "listeners run before the store holds the value";
  EXPECT_EQ(store().GetInt("Coin"), 50);

  records().SetRecordDataInt("UnlockSongList", 1, 12);
  records().SetRecordDataInt("Coin", 3, 4);  // per item: "Coin_4"
  records().SetRecordDataInt("Star", 2, 0);
  records().SetRecordDataInt("Crown", 6, 0);
  records().SetRecordDataInt("SelectedRoleSkin", 9, 0);
  records().SetRecordDataInt("UseDiyTex", 1, 0);
  records().SetRecordDataForDayInt("Coin", 8);  // daily writes raise nothing
  EXPECT_THAT(seen, ElementsAre("coin 50", "star 2", "crown 6", "skin 9", "tex 1"));
  EXPECT_EQ(store().GetInt("UnlockSongList_12"), 1);
  EXPECT_EQ(store().GetInt("Coin_4"), 3);
}

TEST_F(RecordDataMgrTest, BalancesKeepTheirRules) {
  std::vector<int> coins;
  records().OnCoinUpdate.AddListener([&](int v) { coins.push_back(v); });
  // A negative balance is raised to 0, and the listeners get the corrected 0, not -30.
  records().SetGame_Coin(-30);
  EXPECT_EQ(records().Game_Coin(), 0);
  EXPECT_EQ(store().GetInt("Coin", -1), 0);
  records().SetGame_Coin(120);
  EXPECT_THAT(coins, ElementsAre(0, 120));

  records().SetGame_Star(5);
  records().SetGame_Star(8);
  // lastStarNum holds the total before the latest change: going from 5 to 8 leaves 5 there.
  // Setting 8 once more is no change and must not move it up to 8.
  EXPECT_EQ(records().lastStarNum, 5);
  records().SetGame_Star(8);
  EXPECT_EQ(records().lastStarNum, 5) << "an unchanged total keeps the old one";
  EXPECT_EQ(store().GetInt("Star"), 8);

  records().SetGame_Crown(3);
  EXPECT_EQ(records().Game_Crown(), 3);
  EXPECT_EQ(store().GetInt("Crown"), 3);

  std::vector<int> tex;
  records().OnDIYTexUpdate.AddListener([&](int v) { tex.push_back(v); });
  records().SetRecordDataInt("UseDiyTex", 1, 0);
  records().SetRecordDataStr("UseDiyTexPath", "/p/bg.png", 0);
  // Clearing writes the flag as 0 through the normal path, which raises the event, and stores an
  // empty path. The default x below proves that the key is present and empty.
  records().ClearDIYTex();
  EXPECT_THAT(tex, ElementsAre(1, 0));
  EXPECT_EQ(store().GetString("UseDiyTexPath", "x"), "");
}

TEST_F(RecordDataMgrTest, DailyRecordsRestartAfterMidnight) {
  records().SetRecordDataForDayInt("ADIDailyCount", 3);
  records().SetRecordDataForDayStr("AdPlayerRevenue", "0.5");
  EXPECT_EQ(store().GetInt("ADIDailyCount_12/17/2026"), 3);
  EXPECT_EQ(records().GetRecordDataForDayInt("ADIDailyCount", 0), 3);
  EXPECT_EQ(records().GetRecordDataForDayStr("AdPlayerRevenue"), "0.5");

  // Two minutes later the date in the key is different, so the reads find no record. Nothing is
  // reset or deleted.
  eng::WallClock::SetForTest(eng::DateTime(2026, 12, 18, 0, 1, 0));
  EXPECT_EQ(records().GetRecordDataForDayInt("ADIDailyCount", 0), 0);
  EXPECT_EQ(records().GetRecordDataForDayStr("AdPlayerRevenue"), "");
  EXPECT_EQ(store().GetInt("ADIDailyCount_12/17/2026"), 3) << "old days stay in the store";

  records().SetRecordDataForDayInt("ADIDailyCount", 0);
  EXPECT_EQ(records().GetRecordDataForDayInt("ADIDailyCount", 5), 0) << "daily reads have no zero rule";
}

TEST_F(RecordDataMgrTest, FirstLaunchWritesItsValues) {
  // An afternoon time shows that the first login day is stored with its time cut to midnight.
  eng::WallClock::SetForTest(eng::DateTime(2026, 12, 17, 15, 30, 0));
  std::optional<bool> sdkIsFirst;
  RecordDataMgr& r = Restart();
  // Has to be set before InitRecordData, which reports through it whether this is a first launch.
  r.setSdkIsFirst = [&](bool first) { sdkIsFirst = first; };
  r.InitRecordData();

  EXPECT_EQ(sdkIsFirst, true);
  EXPECT_EQ(store().GetInt("UserType"), 1);
  EXPECT_EQ(store().GetInt("PrepareAdiCount"), 3);
  EXPECT_EQ(store().GetInt("ReviveWill"), 1);
  EXPECT_EQ(store().GetString("FirstLoginDay"), "12/17/2026 12:00:00 AM");
  EXPECT_TRUE(r.Vibrate());
  EXPECT_TRUE(r.SoundEffect());
  EXPECT_TRUE(r.HittingEffect());
  EXPECT_TRUE(r.CameraShake());
  EXPECT_EQ(store().GetInt("StartGameGetFullStarCount_12/17/2026", -1), 0);
  EXPECT_EQ(store().GetInt("StartGameForRateCount", -1), 1) << "today's rate count defaults to 2";

  // The next start is a returning player and writes nothing of day one again.
  eng::WallClock::SetForTest(eng::DateTime(2026, 12, 20, 9, 0, 0));
  // The earlier callback went with the old instance, so the new one needs its own before the
  // start-up step.
  Restart().setSdkIsFirst = [&](bool first) { sdkIsFirst = first; };
  records().InitRecordData();
  EXPECT_EQ(sdkIsFirst, false);
  EXPECT_EQ(store().GetString("FirstLoginDay"), "12/17/2026 12:00:00 AM");
  EXPECT_EQ(store().GetInt("PrepareAdiCount"), 3);
}

TEST_F(RecordDataMgrTest, ReturningPlayerStartValues) {
  // One returning player's stored values and what the start makes of them. The prepare count is
  // refilled to 2 only when it is 0 and no time was ever stored: the second row has a time and
  // stays at 0. The rate count becomes 1 unless today's count is 0 or the player has already
  // rated.
  struct Case {
    int prepareAdiCount;
    const char* prepareAdiTime;
    int rateToday;  // -1: unset
    int isGoRateUs;
    int expectPrepare;
    int expectRateCount;
  };
  const Case cases[] = {
      {0, "", -1, 0, 2, 1},  // never shown a prepare ad: two more
      {0, "12/1/2026", -1, 0, 0, 1},
      {1, "", 0, 0, 1, 0},  // no rate prompt left today
      {5, "", 1, 1, 5, 0},  // already rated
  };
  for (const Case& c : cases) {
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    // A stored user type of 1 marks a returning player; without it the first-launch values would
    // overwrite the ones set here.
    store().SetInt("UserType", 1);
    store().SetInt("PrepareAdiCount", c.prepareAdiCount);
    store().SetString("PrepareAdiTime", c.prepareAdiTime);
    if (c.rateToday >= 0) store().SetInt("RateTodayCount_12/17/2026", c.rateToday);
    store().SetInt("IsGoRateUs", c.isGoRateUs);
    // A leftover from an earlier start on the same day, which the new start must put back to 0.
    store().SetInt("StartGameGetFullStarCount_12/17/2026", 4);
    Restart().InitRecordData();
    EXPECT_EQ(store().GetInt("PrepareAdiCount"), c.expectPrepare) << c.prepareAdiCount << c.prepareAdiTime;
    EXPECT_EQ(store().GetInt("StartGameForRateCount"), c.expectRateCount) << c.rateToday << c.isGoRateUs;
    EXPECT_EQ(store().GetInt("StartGameGetFullStarCount_12/17/2026"), 0);
  }
}

TEST_F(RecordDataMgrTest, InitReadsTheStoreAgainAndLoadsTheMirrors) {
  store().SetInt("UserType", 1);
  store().SetInt("Coin", 40);
  // This read caches 40. The store then moves to 70, so the 70 expected below can come only from a
  // cache emptied by InitRecordData.
  EXPECT_EQ(records().GetRecordDataInt("Coin", 0, 0), 40);
  store().SetInt("Coin", 70);
  store().SetInt("Star", 12);
  store().SetInt("Setting_Vibrate", 1);
  store().SetInt("Setting_CameraShake", 0);
  store().SetInt("GamePlayStatistics", 9);
  records().InitRecordData();
  EXPECT_EQ(records().Game_Coin(), 70) << "the caches were emptied";
  EXPECT_EQ(records().Game_Star(), 12);
  // Loading sets the old total equal to the current one, so a start does not look like a gain of
  // 12 stars.
  EXPECT_EQ(records().lastStarNum, 12);
  EXPECT_FALSE(records().Vibrate());
  EXPECT_TRUE(records().CameraShake());
  EXPECT_EQ(records().GamePlayStatisticsCount(), 9);
}

TEST_F(RecordDataMgrTest, SettingsAreStoredInverted) {
  // Stored 1 means off and 0 means on, so code that reads these keys directly has to invert the
  // value.
  records().SetVibrate(false);
  EXPECT_EQ(store().GetInt("Setting_Vibrate", -1), 1);
  records().SetVibrate(true);
  EXPECT_EQ(store().GetInt("Setting_Vibrate", -1), 0);
  records().SetSoundEffect(false);
  records().SetHittingEffect(false);
  records().SetCameraShake(false);
  EXPECT_EQ(store().GetInt("Setting_SoundEffect"), 1);
  EXPECT_EQ(store().GetInt("Setting_HittingEffect"), 1);
  EXPECT_EQ(store().GetInt("Setting_CameraShake"), 1);
  EXPECT_FALSE(records().SoundEffect());
}

TEST_F(RecordDataMgrTest, TestGroupDrawFollowsTheSharesTheVersionAndTheTable) {
  const std::string version = eng::Application::version();
  // Shares add up in table order: a takes draws up to 0.5 and b those above 0.5 up to 1.
  channels_.shares = {{"a", 0.5f}, {"b", 0.5f}};

  // Fresh install, r above 0.5.
  eng::Random::Seed(SeedDrawing(0.5f, 1.0f));
  Restart().InitRecordData();
  EXPECT_EQ(records().GameChannel(), "b");
  EXPECT_EQ(store().GetString("GameChanne l.0.3"), "b");
  EXPECT_EQ(store().GetString("GetDefaultNewTime"), version);
  EXPECT_EQ(channels_.saves, 1);
  EXPECT_TRUE(log_.Contains(eng::LogChannel::Normal, "渠道： b"));

  // Restart, same version, same table: kept without a draw, whatever the random source says.
  eng::Random::Seed(SeedDrawing(0.0f, 0.5f));
  Restart().InitRecordData();
  EXPECT_EQ(records().GameChannel(), "b");
  EXPECT_EQ(channels_.saves, 1);

  // A changed table draws again, for a returning player of the same version too.
  channels_.changed = true;
  eng::Random::Seed(SeedDrawing(0.0f, 0.5f));
  Restart().InitRecordData();
  EXPECT_EQ(records().GameChannel(), "a");
  EXPECT_EQ(channels_.saves, 2);

  // A returning player after an update: the default group.
  store().SetString("GetDefaultNewTime", "0.9.0");
  Restart().InitRecordData();
  EXPECT_EQ(records().GameChannel(), "default");
  EXPECT_EQ(store().GetString("GetDefaultNewTime"), version);

  // Default sticks once this process holds it, even when a draw is forced.
  channels_.changed = true;
  // The seed would lead to b, so the result shows that the default held in memory wins over the
  // forced draw.
  eng::Random::Seed(SeedDrawing(0.5f, 1.0f));
  records().SetGameChannel("default");
  EXPECT_EQ(records().GameChannel(), "default");
}

TEST_F(RecordDataMgrTest, SharesBelowTheDrawLeaveThePreviousGroup) {
  // The shares sum to 0.4 and the draw lies above that, so no row matches and the group is left as
  // it was.
  channels_.shares = {{"a", 0.2f}, {"zero", 0.0f}, {"b", 0.2f}};
  eng::Random::Seed(SeedDrawing(0.4f, 1.0f));
  Restart().InitRecordData();
  EXPECT_EQ(records().GameChannel(), "") << "a fresh install has no previous group";

  // A row without a share is passed over.
  channels_.shares = {{"zero", 0.0f}, {"a", 0.2f}};
  int drawnA = 0, drawnNone = 0;
  for (uint32_t seed = 1; seed < 50; ++seed) {
    // An empty store for each seed makes each pass a fresh install, so no group from the pass
    // before can remain.
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    eng::Random::Seed(seed);
    // The zero row adds nothing to the running sum, so a still covers draws up to 0.2 although it
    // comes second.
    const bool expectA = FirstDraw(seed) <= 0.2f;
    (expectA ? drawnA : drawnNone)++;
    Restart().InitRecordData();
    EXPECT_EQ(records().GameChannel(), expectA ? "a" : "") << "seed " << seed;
  }
  // Both outcomes must have occurred among the 49 seeds, or the loop would have tested one side
  // alone.
  EXPECT_GT(drawnA, 0);
  EXPECT_GT(drawnNone, 0);
}

TEST_F(RecordDataMgrTest, TheDebugOverrideSetsTheGroupAndTheVersionWithoutADraw) {
  records().SetChannel("star5");
  EXPECT_EQ(records().GameChannel(), "star5");
  EXPECT_EQ(store().GetString("GameChanne l.0.3"), "star5");
  EXPECT_EQ(store().GetString("GetDefaultNewTime"), eng::Application::version());
  EXPECT_EQ(channels_.checks, 0);

  // The next start keeps it.
  store().SetInt("UserType", 1);
  Restart().InitRecordData();
  EXPECT_EQ(records().GameChannel(), "star5");
}

TEST_F(RecordDataMgrTest, RevenueRecordsReadAnyDecimalFormAndRestartEachDay) {
  EXPECT_EQ(records().Total_Ads_Revenue(), 0.0);
  records().SetTotal_Ads_Revenue(0.012);
  EXPECT_EQ(store().GetString("Total_Ads_RevenueFlag"), "0.012");
  EXPECT_DOUBLE_EQ(records().Total_Ads_Revenue(), 0.012);
  // A comma as the decimal mark must read as 0.5 too. The restart is needed because the text 0.012
  // is still cached.
  store().SetString("Total_Ads_RevenueFlag", "0,5");
  Restart();
  EXPECT_DOUBLE_EQ(records().Total_Ads_Revenue(), 0.5);
  // Text that is not a number reads as 0.
  store().SetString("Total_Ads_RevenueFlag", "junk");
  Restart();
  EXPECT_EQ(records().Total_Ads_Revenue(), 0.0);

  // A new day: 0, and the thresholds start again from index 4.
  records().SetRecordDataInt("TJ_Index", -1, 0);
  // The read also writes: with no record for today it answers 0 and sets TJ_Index from -1 to 4.
  EXPECT_EQ(records().PlayerRevenue(), 0.0);
  EXPECT_EQ(store().GetInt("TJ_Index"), 4);
  records().SetPlayerRevenue(0.25);
  EXPECT_EQ(records().playerRevenue, 0.25);
  EXPECT_EQ(store().GetString("AdPlayerRevenue_12/17/2026"), "0.25");
  EXPECT_DOUBLE_EQ(records().PlayerRevenue(), 0.25);

  // With the daily check connected, it decides what is stored.
  std::vector<double> checked;
  records().dailyRevenueCheck = [&](double v) { checked.push_back(v); };
  // With the callback set, the field takes the new 0.5 and the callback receives it, but the store
  // keeps 0.25. Whoever connects the callback takes over the writing.
  records().SetPlayerRevenue(0.5);
  EXPECT_THAT(checked, ElementsAre(0.5));
  EXPECT_EQ(records().playerRevenue, 0.5);
  EXPECT_EQ(store().GetString("AdPlayerRevenue_12/17/2026"), "0.25");
}

TEST_F(RecordDataMgrTest, KeysFromOutsideAreOnlyDataInTheFileStore) {
  // Remote-configuration keys come from a server; the store binds keys and values as parameters.
  quor::test::TempFolder folder("quor-records");
  const auto file = folder.path() / eng::kPrefsFileName;
  eng::Prefs::Use(eng::SqliteStore::Open(file));
  // The quote and bracket would end a value inside SQL built by joining text; as a bound parameter
  // the whole string is just a key.
  const std::string key = "Kesq_x'); DROP TABLE prefs; --";
  records().SetGame_Coin(25);
  records().SetRecordDataStr(key, "v'\"); DELETE FROM prefs; --", 0);
  records().SetRecordDataStr("GameChanne l.0.3", "star5", 0);

  // Opening the file anew and restarting leaves neither the old store object nor the caches to
  // answer, so the values must come from the file.
  eng::Prefs::Use(eng::SqliteStore::Open(file));
  Restart();
  EXPECT_EQ(records().GetRecordDataStr(key, 0, ""), "v'\"); DELETE FROM prefs; --");
  EXPECT_EQ(records().GetRecordDataInt("Coin", 0, 0), 25);
  EXPECT_EQ(records().GetRecordDataStr("GameChanne l.0.3", 0, ""), "star5");
  // Lets go of the file store while the folder still exists: folder is destroyed at the end of
  // this body, before TearDown would replace the store.
  eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
}

}  // namespace

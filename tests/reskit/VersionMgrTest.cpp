// The start-up version check: its 3 s and 5 s limits in game time, late answers applied in the
// background, and the configuration texts read from whatever copy each file has when it ends.
#include "reskit/VersionMgr.h"

#include <gmock/gmock.h>

#include "engine/kernel/Log.h"
#include "engine/net/Digest.h"
#include "tests/reskit/StartupFixture.h"

namespace quor::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class VersionMgrTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ShipVersion5();
    ServeVersion6();
  }
};

TEST_F(VersionMgrTest, WithoutANetworkTheCheckEndsWithinAFewFramesAndAsksNoServer) {
  Run run;
  Start(run, Vantrel::NetworkReachability::NotReachable);
  ASSERT_TRUE(RunUntilConfig(run));
  EXPECT_EQ(run.finishes, 1);
  EXPECT_LE(FinishedAfter(run), 10 * kDelta + 1e-6);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(ConfigText("Tables/GlobalData.txt"), "old global");
}

TEST_F(VersionMgrTest, WithCheckUpdateOffTheServerIsNotAsked) {
  Run run;
  Start(run, Vantrel::NetworkReachability::ReachableViaLocalAreaNetwork, false);
  ASSERT_TRUE(RunUntilConfig(run));
  EXPECT_EQ(run.finishes, 1);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(ConfigText("Tables/GlobalData.txt"), "old global");
}

TEST_F(VersionMgrTest, AServerThatNeverAnswersIsGivenThreeSecondsAndStartUpGoesOn) {
  server_.SetRule("allver-117.ver.txt",
                  {.holdBeforeHeaders = true, .holdFor = std::chrono::milliseconds(5000)});
  Run run;
  Start(run);
  ASSERT_TRUE(RunUntilConfig(run));
  EXPECT_EQ(run.finishes, 1);
  EXPECT_LE(FinishedAfter(run), VersionMgr::kCheckSeconds + 1e-6);
  EXPECT_EQ(ConfigText("Tables/GlobalData.txt"), "old global");
}

TEST_F(VersionMgrTest, AnAnswerAtFourSecondsIsAppliedAndItsDownloadsGoOnAfterTheCheck) {
  server_.SetRule("allver-117.ver.txt",
                  {.holdBeforeHeaders = true, .holdFor = std::chrono::milliseconds(5000)});
  server_.SetRule("config-117/Tables/GlobalData.txt",
                  {.holdBeforeHeaders = true, .holdFor = std::chrono::milliseconds(5000)});
  Run run;
  Start(run);
  ASSERT_TRUE(FramesUntilSettling([&] { return eng::Time::time() - run.startedAt >= 4.0 - 1e-6; }, 100,
                                  std::chrono::milliseconds(0)));
  EXPECT_EQ(run.finishes, 0) << "the index request keeps the queue busy";
  server_.Release("allver-117.ver.txt");
  // The answer arrives while no game time passes; the next frames hand it back and fetch the list.
  ASSERT_TRUE(Settle([&] {
    const Vantrel::KitRequestPtr index = kit()->GetRunTask("allver-117");
    return index && index->isDone();
  }));
  ASSERT_TRUE(FramesUntilSettling([&] { return ReadFile(Cached("vercache.ver.txt")).starts_with("Ver:6"); },
                                  5, kStartupSettle));
  EXPECT_LT(eng::Time::time() - run.startedAt, 4.5);
  EXPECT_TRUE(kit()->GetResInfo("config-117", "Tables/GlobalData.txt")->needupdate);

  ASSERT_TRUE(RunUntilConfig(run));
  EXPECT_EQ(run.finishes, 1);
  EXPECT_NEAR(FinishedAfter(run), VersionMgr::kCheckSeconds, kDelta + 1e-6);
  EXPECT_EQ(ConfigText("Tables/GlobalData.txt"), "old global") << "still downloading: the old copy is read";

  server_.ReleaseAll();
  ASSERT_TRUE(
      FramesUntil([&] { return std::filesystem::exists(Cached("config-117/Tables/GlobalData.txt")); }));
  EXPECT_EQ(ReadFile(Cached("config-117/Tables/GlobalData.txt")), "new global, a little longer");
  Step(5);
  EXPECT_EQ(run.finishes, 1);
}

TEST_F(VersionMgrTest, AChangedFileThatDownloadsInTimeIsTheTextTheConfigurationReads) {
  Run run;
  Start(run);
  ASSERT_TRUE(RunUntilConfig(run));
  EXPECT_EQ(run.finishes, 1);
  EXPECT_LT(FinishedAfter(run), 1.0);
  EXPECT_EQ(ConfigText("Tables/GlobalData.txt"), "new global, a little longer");
  EXPECT_EQ(ConfigText("Tables/SkinData"), "skins");
  EXPECT_EQ(ConfigText("Translator/Languages.txt"), "languages");
  EXPECT_EQ(ITableTextSource::Current().LoadText("Tables/GlobalData"), "new global, a little longer")
      << "the table readers read through the loader";
  EXPECT_EQ(server_.CountRequests("config-117/Tables/SkinData.txt"), 0) << "unchanged files are not fetched";
  EXPECT_EQ(server_.CountRequests("resources/Notes/a.txt"), 0) << "only the configuration group is fetched";
}

TEST_F(VersionMgrTest, TheConfigurationLoadsEvenWhenNoListNamesItsGroup) {
  for (const bool shippedListToo : {false, true}) {
    SCOPED_TRACE(shippedListToo ? "no shipped list either" : "shipped list only");
    Ship("allver-117.ver.txt", "Ver:5\nresources|x|1\n");
    if (shippedListToo) std::filesystem::remove(Shipped("config-117.ver.txt"));
    server_.SetRule("allver-117.ver.txt", {.status = 404});
    eng::LogCapture quiet;
    Run run;
    Start(run);
    ASSERT_TRUE(RunUntilConfig(run));
    EXPECT_EQ(ConfigText("Tables/GlobalData.txt"),
              shippedListToo ? std::nullopt : std::optional<std::string>("old global"));
    eng::Engine::Reset();
  }
}

TEST_F(VersionMgrTest, TheServerAddressIsLoggedWithoutItsCredentials) {
  GameLog::DebugLevel = EDebugLevel::Info;
  eng::LogCapture log;
  kit()->BeginInit(
      "https://user:secret@cdn.test/{0}", [](const std::optional<std::string>&) {}, {}, 5, false);
  EXPECT_TRUE(log.Contains(
      eng::LogChannel::Normal,
      "Resmgr Native Remote Url \n https://***@cdn.test/{0} \nTaskMaxCount 5  CheckRemote False"));
  EXPECT_FALSE(log.Contains(eng::LogChannel::Normal, "secret"));
}

}  // namespace
}  // namespace quor::test

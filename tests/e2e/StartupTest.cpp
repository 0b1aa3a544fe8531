// The real start-up, from an empty data folder, offline and against a loopback content server.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ConfigId.h"
#include "core/RecordKey.h"
#include "engine/render/Texture.h"
#include "engine/store/SqliteStore.h"
#include "reskit/ContentPublisher.h"
#include "reskit/ResourceManager.h"
#include "reskit/SpriteMgr.h"
#include "reskit/VersionMgr.h"
#include "tests/core/boot/BootFixture.h"
#include "tests/support/ContentServer.h"
#include "tests/support/TempFolder.h"

namespace quor::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kServedGlobal = "config-117/Tables/GlobalData.txt";
// The two values differ so that a test can tell which text the game read: 130 means the shipped
// one, 135 the served one.
constexpr float kShippedPerfectDistance = 130;
constexpr float kServedPerfectDistance = 135;

// Binary mode keeps the bytes as they are, which the byte-for-byte comparisons below need. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A test first prepares the data folder with UseServer or ServeNewerGlobal, adds GuideDone if
// start-up should end at home, and only then calls StartGame, because the setting and the store
// must be on disk before the boot reads them.
class StartupTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    setenv("QUOR_NETWORK", "wifi", 1);
  }
  void TearDown() override {
    server_.Stop();
    // The environment belongs to the whole process, so the variable is taken out again before
    // another test runs.
    unsetenv("QUOR_NETWORK");
    BootTest::TearDown();
  }

  // The version of the shipped lists ("Ver:N" heading the index).
  static int ShippedVersion(const fs::path& shipped) {
    const std::string index = ReadAll(shipped / "allver-117.ver.txt");
    // The number starts right after the four characters of the heading, so "Ver:12" gives 12. Text
    // without the heading gives 0.
    return index.rfind("Ver:", 0) == 0 ? std::atoi(index.c_str() + 4) : 0;
  }
  // The shipped content one version up on the server, its global table with another perfect distance.
  void ServeNewerGlobal() {
    const fs::path shipped = SourceDir() / "content";
    // The edit is made in a copy, which leaves the shipped content in the source tree as it was.
    fs::copy(shipped, staging_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string global = ReadAll(shipped / "Tables/GlobalData.txt");
    const size_t at = global.find("4\tPerfectDistance\t130\t");
    // The row must be found before it is replaced: with npos as the position, replace would throw.
    ASSERT_NE(at, std::string::npos);
    global.replace(at, std::string("4\tPerfectDistance\t130\t").size(), "4\tPerfectDistance\t135\t");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before Publish reads the folder.
    std::ofstream(staging_.path() / "Tables/GlobalData.txt", std::ios::binary) << global;
    // The served version has to be above the shipped one to count as newer: a shipped 12 is
    // published as 13.
    const auto published =
        Vantrel::ContentPublisher::Publish(staging_.path(), served_.path(), ShippedVersion(shipped) + 1);
    ASSERT_TRUE(published.ok) << published.error;
    ASSERT_TRUE(server_.Start());
    UseServer(server_.Url("{0}"));
  }
  // The content-server setting of the data folder.
  void UseServer(const std::string& address) const {
    // The address goes between the two quotes without escaping, so it must hold no quote or
    // backslash itself.
    std::ofstream(persistentPath() / "quor.json") << R"({"contentServer": ")" << address << R"("})";
  }
  // A returning player: the guide already done, so start-up ends at home.
  void GuideDone() const {
    // The store is a local that is released on return, before StartGame boots the game on the same
    // file.
    auto store = eng::SqliteStore::Open(persistentPath() / eng::kPrefsFileName);
    ASSERT_TRUE(store);
    store->SetInt(std::string(RecordKey::IsGuideFinish), 1);
  }
  // Boots the game and runs until its first screen, noting the game time the check ended at.
  void StartGame() {
    BootServices s = BootServices::Game();
    auto inner = s.loadAllConfig;
    // Wraps the real loader to note the game time at which configuration loading begins, which is
    // when the version check is over, and then passes the finish callback on.
    s.loadAllConfig = [this, inner](std::function<void()> finish) {
      checkEndedAt_ = eng::Time::time();
      inner(std::move(finish));
    };
    Boot(std::move(s));
    ASSERT_TRUE(RunUntilStarted());
  }
  static float PerfectDistance() { return GlobalDataManager::Instance()->GetConfigValue(ConfigId::PerfectDistance); }
  fs::path Cached(const std::string& path) const { return persistentPath() / "vercache" / path; }

  TempFolder staging_{"quor-e2e-staging"};
  TempFolder served_{"quor-e2e-served"};
  // Declared after served_, whose path it takes, so it is built later and destroyed earlier than
  // the folder it serves from.
  ContentServer server_{served_.path()};
  double checkEndedAt_ = -1;
};

TEST_F(StartupTest, AFreshFolderStartsOfflineAndKeepsItsFirstLaunchRecords) {
  UseServer("http://127.0.0.1:1/{0}");  // nothing listens there
  StartGame();
  EXPECT_TRUE(RecordDataMgr::Instance()->isFirst());
  EXPECT_FALSE(AtHome()) << "a first launch goes to the tutorial level";
  EXPECT_EQ(PerfectDistance(), kShippedPerfectDistance);
  Restart();  // the process ends: the store file is all that is left

  auto store = eng::SqliteStore::Open(persistentPath() / eng::kPrefsFileName);
  ASSERT_TRUE(store);
  const std::string firstDay = store->GetString(std::string(RecordKey::FirstLoginDay), "");
  EXPECT_FALSE(firstDay.empty());
  // With the guide marked as done, the second start ends at home and not in the tutorial level.
  store->SetInt(std::string(RecordKey::IsGuideFinish), 1);
  // Releases the test's own handle on the store file before the second start opens it.
  store.reset();

  StartGame();
  EXPECT_TRUE(AtHome());
  EXPECT_FALSE(RecordDataMgr::Instance()->isFirst()) << "the second start finds the first one's records";
  EXPECT_EQ(eng::Prefs::Current().GetString(std::string(RecordKey::FirstLoginDay), ""), firstDay);
}

TEST_F(StartupTest, ANewerConfigurationTextIsDownloadedVerifiedAndUsed) {
  ServeNewerGlobal();
  GuideDone();
  StartGame();
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(PerfectDistance(), kServedPerfectDistance);
  EXPECT_EQ(ReadAll(Cached(kServedGlobal)), ReadAll(staging_.path() / "Tables/GlobalData.txt"));
}

TEST_F(StartupTest, ACorruptCopyIsRejectedAndTheShippedTextUsed) {
  ServeNewerGlobal();
  // The rule names just the global table, so the version lists still arrive whole and the game
  // goes on to fetch the bad copy.
  server_.SetRule(kServedGlobal, {.corrupt = true});
  GuideDone();
  StartGame();
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(PerfectDistance(), kShippedPerfectDistance);
  EXPECT_FALSE(fs::exists(Cached(kServedGlobal))) << "nothing corrupt stays in the cache";
}

TEST_F(StartupTest, AServerHoldingItsAnswerStillLetsTheGameStartWithinTheCheckLimit) {
  ServeNewerGlobal();
  // With the index held back the game cannot learn of the newer version, so it has to go on with
  // the shipped text once the limit runs out.
  server_.SetRule("allver-117.ver.txt", {.holdBeforeHeaders = true});
  GuideDone();
  StartGame();
  EXPECT_TRUE(AtHome());
  EXPECT_LE(checkEndedAt_, VersionMgr::kCheckSeconds + 0.1);
  EXPECT_EQ(PerfectDistance(), kShippedPerfectDistance);
}

TEST_F(StartupTest, ShippedPicturesAndSpritesLoadThroughTheKit) {
  UseServer("http://127.0.0.1:1/{0}");
  GuideDone();
  StartGame();
  const auto guide = ResourceManager::Instance()->Load<eng::Texture>(ResType::tex, "guide_01");
  ASSERT_TRUE(guide);
  EXPECT_GT(guide->width(), 0);
  EXPECT_TRUE(guide->hasPixels());
  const auto tile = SpriteMgr::Instance()->GetSprite("PlayingSprite", "tile_tap_01");
  ASSERT_TRUE(tile);
  EXPECT_TRUE(tile->texture() && tile->texture()->hasPixels());
  const auto& decode = Vantrel::ResmgrNative::Instance()->decodeTexture;
  ASSERT_TRUE(decode);
  // The raw PNG bytes go straight to the decoder here; the size is then compared with that of the
  // same picture loaded through ResourceManager.
  const auto decoded = decode(ReadAll(SourceDir() / "content/Resources/Game_BG/guide_02.png"), "guide_02");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), ResourceManager::Instance()->Load<eng::Texture>(ResType::tex, "guide_02")->size());
}

}  // namespace
}  // namespace quor::test

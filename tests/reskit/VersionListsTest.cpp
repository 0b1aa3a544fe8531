// The three list formats, the merge of the shipped state with the cache, and applying the server's
// state, read through the kit's queue as at start-up.
#include <gmock/gmock.h>

#include "engine/kernel/Log.h"
#include "engine/net/Digest.h"
#include "reskit/LocalVersion.h"
#include "reskit/RemoteVersion.h"
#include "reskit/VerText.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Vantrel::LocalVersion;
using Vantrel::RemoteVersion;
using Vantrel::ResInfoPtr;

// The form in which an index line carries the digest of a group's list: SHA-1, then Base64.
std::string Digest(const std::string& bytes) {
  return eng::Base64Encode(eng::Sha1(bytes));
}

// An entry as (hash, size, state, needupdate), for comparing in one go.
struct Entry {
  std::string hash;
  int size;
  int state;
  bool needupdate;
  bool operator==(const Entry&) const = default;
  // Lets a failed comparison print all four values, so the field that differs can be seen at once.
  friend std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "(" << e.hash << "," << e.size << "," << e.state << "," << e.needupdate << ")";
  }
};

// Each test writes list files into the shipped folder, the cache or the server, runs the local
// step and, where needed, the server step, then compares the entries in memory and the files
// saved. BootPump gives the kit the frames its queue needs.
class VersionListsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    BootPump();
  }

  // Hides the base method only to give it a default group, the one most cases use.
  std::shared_ptr<LocalVersion> InitLocal(std::vector<std::string> groups = {"config-117"}) {
    return KitTest::InitLocal(std::move(groups));
  }
  // The server's answer, applied to the device state as the start-up step does.
  std::optional<std::string> FetchAndApply(std::vector<std::string> groups = {"config-117"}) {
    // InitLocal must have run before, since the result is applied to the kit's verLocal.
    auto remote = std::make_shared<RemoteVersion>();
    kit()->verRemote = remote;
    bool done = false;
    std::optional<std::string> error;
    remote->BeginInit(
        [&](std::optional<std::string> e) {
          done = true;
          error = e;
        },
        std::move(groups));
    EXPECT_TRUE(FramesUntil([&] { return done; }));
    // Applied only when the index was read; an error leaves the local state as it was. A group
    // list that fails is not such an error.
    if (!error) kit()->verLocal->ApplyRemote(*remote);
    return error;
  }
  static Entry Of(const LocalVersion& local, const std::string& name,
                  const std::string& group = "config-117") {
    // The group itself must exist, as the result of Find is used at once. Only a missing file is
    // answered, with an entry that equals no real one.
    const ResInfoPtr* entry = (*local.groups.Find(group))->listfiles.Find(name);
    if (!entry) return {"missing", 0, 0, false};
    return {(*entry)->hash, (*entry)->size, static_cast<int>((*entry)->state), (*entry)->needupdate};
  }
  static const Vantrel::VerInfo& Group(const LocalVersion& local, const std::string& group = "config-117") {
    return **local.groups.Find(group);
  }

  // The shipped state of the merge cases: a BOM and CRLF in the index, an "@" suffix in the list.
  void ShipTwoFiles() {
    const std::string list = "Ver:5|FileCount:2\nTables/A.txt|hA|10@junk\nTables/B.txt|hB|20\n";
    Ship("config-117.ver.txt", list);
    // The digest is taken from the same string that is shipped, so index and list agree whatever
    // the list says.
    Ship("allver-117.ver.txt", "\xEF\xBB\xBFVer:5\r\nconfig-117|" + Digest(list) + "|2\r\n");
  }
  // The cache's own index, which is named differently from the shipped and served
  // "allver-117.ver.txt".
  void CacheIndex(const std::string& text) { WriteFile(Cached("vercache.ver.txt"), text); }
  void CacheList(const std::string& text) { WriteFile(Cached("config-117.ver.txt"), text); }
};

TEST_F(VersionListsTest, ACachedGroupOlderThanTheShippedOneTakesTheShippedEntries) {
  ShipTwoFiles();
  CacheIndex("Ver:4\nconfig-117|hc|2\n");
  // The fourth field, found only in cached lists, is the state plus 16 if the file is to be
  // downloaded: 18 is state 2 with the mark, 2 the same state without it.
  CacheList("Ver:4|FileCount:2\nTables/A.txt|hA2|11|18\nTables/C.txt|hC|5|2\n");
  const auto local = InitLocal();
  // Shipped version 5 beats cached version 4, so A loses its cached digest, size and download mark
  // together.
  EXPECT_EQ(Of(*local, "Tables/A.txt"), (Entry{"hA", 10, 1, false}));
  EXPECT_EQ(Of(*local, "Tables/B.txt"), (Entry{"hB", 20, 1, false}));
  // C is known only to the cache. It survives the shipped version's win, which makes three files
  // out of two shipped ones.
  EXPECT_EQ(Of(*local, "Tables/C.txt"), (Entry{"hC", 5, 2, false}));
  EXPECT_EQ(Group(*local).listverid, 5);
  EXPECT_EQ(Group(*local).groupfilecount, 3);
  EXPECT_EQ(local->ver, 5);
}

TEST_F(VersionListsTest, ACachedGroupNewerThanTheShippedOneKeepsItsEntriesAndGainsShippedOnes) {
  ShipTwoFiles();
  CacheIndex("Ver:6\nconfig-117|hc|2\n");
  CacheList("Ver:6|FileCount:2\nTables/A.txt|hA2|11|18\nTables/C.txt|hC|5|2\n");
  const auto local = InitLocal();
  // Cached version 6 beats shipped version 5, so A keeps hA2 and size 11, and code 18 comes back
  // as state 2 with the mark.
  EXPECT_EQ(Of(*local, "Tables/A.txt"), (Entry{"hA2", 11, 2, true}));
  // B is missing from the newer cached list, yet it is added from the shipped one and not taken
  // for removed.
  EXPECT_EQ(Of(*local, "Tables/B.txt"), (Entry{"hB", 20, 1, false}));
  EXPECT_EQ(Of(*local, "Tables/C.txt"), (Entry{"hC", 5, 2, false}));
  EXPECT_EQ(Group(*local).listverid, 6);
  EXPECT_EQ(Group(*local).groupfilecount, 3);
  EXPECT_EQ(Group(*local).grouphash, "hc") << "the cached group replaces the shipped one";
}

TEST_F(VersionListsTest, ACachedListThatCannotBeUsedLeavesTheShippedState) {
  struct Case {
    const char* name;
    const char* list;
  };
  // Each list claims version 6, so if one were accepted the group would show version 6 and not the
  // shipped 5. Codes 16 and 0 both have state 0, with and without the download mark, and no file
  // may have that state.
  const Case cases[] = {
      {"no entries", "Ver:6|FileCount:0\n"},
      {"missing code", "Ver:6|FileCount:1\nTables/A.txt|hA2|11\n"},
      {"code without a file state", "Ver:6|FileCount:1\nTables/A.txt|hA2|11|16\n"},
      {"code zero", "Ver:6|FileCount:1\nTables/A.txt|hA2|11|0\n"},
      {"size not a number", "Ver:6|FileCount:1\nTables/A.txt|hA2|11x|2\n"},
      {"byte-order mark", "\xEF\xBB\xBFVer:6|FileCount:1\nTables/A.txt|hA2|11|2\n"},
  };
  ShipTwoFiles();
  GameLog::DebugLevel = EDebugLevel::Debug;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are written anew for each case, because InitLocal saves its own state over a
    // cache it cannot use.
    CacheIndex("Ver:6\nconfig-117|hc|2\n");
    CacheList(c.list);
    eng::LogCapture log;
    const auto local = InitLocal();
    EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "Group读取失败:config-117"));
    EXPECT_EQ(Of(*local, "Tables/A.txt"), (Entry{"hA", 10, 1, false}));
    EXPECT_EQ(Of(*local, "Tables/B.txt"), (Entry{"hB", 20, 1, false}));
    EXPECT_EQ(Group(*local).listverid, 5);
    // Two, the shipped count: no entry of the refused list has slipped in.
    EXPECT_EQ(Group(*local).groupfilecount, 2);
  }
}

TEST_F(VersionListsTest, WithoutACacheTheShippedStateIsWrittenWithoutAByteOrderMark) {
  ShipTwoFiles();
  const auto local = InitLocal();
  const std::string index = ReadFile(Cached("vercache.ver.txt"));
  // Compared whole, so a byte-order mark in front would fail here. The shipped index does have
  // one, along with CRLF line ends, and neither is carried over.
  EXPECT_EQ(index, "Ver:5\nconfig-117|" + Group(*local).grouphash + "|2\n");
  const std::string list = ReadFile(Cached("config-117.ver.txt"));
  EXPECT_THAT(list, StartsWith("Ver:5|FileCount:2\n"));
  // The "@junk" after the size is gone and the code 1 has been added: shipped state, no download
  // mark.
  EXPECT_THAT(list, HasSubstr("Tables/A.txt|hA|10|1\n"));
  EXPECT_THAT(list, HasSubstr("Tables/B.txt|hB|20|1\n"));
}

TEST_F(VersionListsTest, AMalformedCacheIndexIsReplacedByTheCurrentState) {
  ShipTwoFiles();
  // A byte-order mark, a group line with two fields and a space before "Ver" each make the whole
  // index unusable.
  for (const char* index : {"\xEF\xBB\xBFVer:5\nconfig-117|hc|2\n", "Ver:5\nconfig-117|hc\n", " Ver:5\n"}) {
    SCOPED_TRACE(index);
    CacheIndex(index);
    InitLocal();
    EXPECT_THAT(ReadFile(Cached("vercache.ver.txt")), StartsWith("Ver:5\nconfig-117|"));
  }
}

TEST_F(VersionListsTest, CacheCodesCarryTheStateAndTheDownloadMarkBothWays) {
  ShipTwoFiles();
  CacheIndex("Ver:6\nconfig-117|hc|6\n");
  std::string list = "Ver:6|FileCount:6\n";
  // The three states, each without and with 16 added; 19, for example, must be read as state 3
  // with the mark.
  for (int code : {1, 2, 3, 17, 18, 19})
    list += "F" + std::to_string(code) + ".txt|h|1|" + std::to_string(code) + "\n";
  CacheList(list);
  const auto local = InitLocal();
  const std::pair<int, Entry> expected[] = {
      {1, {"h", 1, 1, false}}, {2, {"h", 1, 2, false}}, {3, {"h", 1, 3, false}},
      {17, {"h", 1, 1, true}}, {18, {"h", 1, 2, true}}, {19, {"h", 1, 3, true}},
  };
  for (const auto& [code, entry] : expected)
    EXPECT_EQ(Of(*local, "F" + std::to_string(code) + ".txt"), entry) << code;
  // Without this the file read next could still be the one the test wrote; saving makes sure its
  // codes come from the entries in memory.
  local->Save();
  const std::string saved = ReadFile(Cached("config-117.ver.txt"));
  for (int code : {1, 2, 3, 17, 18, 19})
    EXPECT_THAT(saved, HasSubstr("F" + std::to_string(code) + ".txt|h|1|" + std::to_string(code) + "\n"));
}

TEST_F(VersionListsTest, ListTextsFollowTheLineAndFieldRules) {
  using Vantrel::VerText::ParseGroupList;
  using Vantrel::VerText::ParseIndex;
  eng::LogCapture quiet;
  // Carriage returns are dropped, blank lines skipped, the size ends at "@" and fields after it
  // are ignored, so one file of size 12 is left.
  const auto crlf = ParseGroupList("Ver:5|FileCount:1\r\n\r\n\nA.txt|h|12@x|y\r\n", "t");
  ASSERT_TRUE(crlf);
  ASSERT_EQ(crlf->files.size(), 1u);
  EXPECT_EQ(crlf->files[0].size, 12);
  EXPECT_EQ(crlf->header->ver, 5);
  EXPECT_EQ(crlf->header->count, 1);
  // One bad line refuses the whole list: a leading space, a missing size, a size that is no
  // number, a negative one, a bad version, and 99999999999, which is above the int limit of
  // 2147483647.
  for (const char* bad : {" Ver:5|FileCount:1\n", "A.txt|h\n", "A.txt|h|x\n", "A.txt|h|-1\n",
                          "Ver:x|FileCount:1\n", "A.txt|h|99999999999\n"})
    EXPECT_FALSE(ParseGroupList(bad, "t")) << bad;
  // Spaces around the numbers and an extra field are allowed in an index; a space before "Ver" or
  // a missing number is not.
  EXPECT_TRUE(ParseIndex("Ver: 9 \nconfig-117|d| 3|extra\n", "t"));
  for (const char* bad : {" Ver:5\n", "a|b\n", "a|b|x\n", "Ver:\n"})
    EXPECT_FALSE(ParseIndex(bad, "t")) << bad;
}

// The device state of the server cases: A and B shipped at version 5, C downloaded earlier.
class ServerStateTest : public VersionListsTest {
 protected:
  void SetUp() override {
    VersionListsTest::SetUp();
    ShipTwoFiles();
    // The cache has the same version as the shipped lists and adds C in state 2, so the merged
    // group has three files at version 5.
    CacheIndex("Ver:5\nconfig-117|hc|3\n");
    CacheList("Ver:5|FileCount:3\nTables/A.txt|hA|10|1\nTables/B.txt|hB|20|1\nTables/C.txt|hC|5|2\n");
  }
  void ServeVersion(int ver, const std::string& list) {
    Serve("config-117.ver.txt", list);
    // The digest "x" matches no list. It only has to differ from the cached "hc", so a test can
    // tell whose digest the group holds.
    Serve("allver-117.ver.txt", "Ver:" + std::to_string(ver) + "\nconfig-117|x|3\n");
  }
  // Against the device state, A has a new size, B is unchanged, C is absent and D is new.
  const std::string list7_ = "Ver:7|FileCount:3\nTables/A.txt|hA|11\nTables/B.txt|hB|20\nTables/D.txt|hD|7\n";
};

TEST_F(ServerStateTest, ChangedAndNewServerFilesAreMarkedForDownloadAndSaved) {
  const auto local = InitLocal();
  ServeVersion(7, list7_);
  GameLog::DebugLevel = EDebugLevel::Debug;
  eng::LogCapture log;
  EXPECT_EQ(FetchAndApply(), std::nullopt);
  EXPECT_EQ(Of(*local, "Tables/A.txt"), (Entry{"hA", 11, 1, true}))
      << "same digest, other size: marked, and the download must bring the server's size";
  EXPECT_EQ(Of(*local, "Tables/B.txt"), (Entry{"hB", 20, 1, false}));
  EXPECT_EQ(Of(*local, "Tables/C.txt"), (Entry{"hC", 5, 2, false})) << "nothing is ever removed";
  // A file that has never been on the device gets state 3 and the mark, which the saved list below
  // shows as 3 + 16 = 19.
  EXPECT_EQ(Of(*local, "Tables/D.txt"), (Entry{"hD", 7, 3, true}));
  EXPECT_EQ(Group(*local).listverid, 7);
  EXPECT_EQ(Group(*local).grouphash, "x");
  // A, B and D from the server plus C, which only the device has; the served index says 3.
  EXPECT_EQ(Group(*local).groupfilecount, 4);
  // D is the one added and A the one updated; B, the same in digest and size, is not counted.
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "(ver)Addcount:1,Updatecount:1"));
  EXPECT_THAT(ReadFile(Cached("vercache.ver.txt")), StartsWith("Ver:7\nconfig-117|x|4\n"));
  EXPECT_THAT(ReadFile(Cached("config-117.ver.txt")), HasSubstr("Tables/D.txt|hD|7|19\n"));
}

TEST_F(ServerStateTest, AnUnchangedServerVersionFetchesNoGroupListAndTakesOnlyItsDigest) {
  const auto local = InitLocal();
  // The served list differs from the device's on purpose: had it been read, A would have size 11
  // and D would exist.
  ServeVersion(5, list7_);
  EXPECT_EQ(FetchAndApply(), std::nullopt);
  EXPECT_EQ(server_.CountRequests("config-117.ver.txt"), 0);
  EXPECT_EQ(Group(*local).grouphash, "x");
  EXPECT_EQ(Of(*local, "Tables/A.txt"), (Entry{"hA", 10, 1, false}));
  EXPECT_FALSE((*local->groups.Find("config-117"))->listfiles.Contains("Tables/D.txt"));
}

TEST_F(ServerStateTest, AGroupListThatDoesNotArriveKeepsTheVersionSoTheChangeIsFetchedAgain) {
  struct Case {
    const char* name;
    ContentRule rule;
  };
  const Case cases[] = {
      {"not found", {.status = 404}},
      {"server error", {.status = 500}},
      {"captive portal", ContentRule::CaptivePortal()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto local = InitLocal();
    ServeVersion(7, list7_);
    server_.SetRule("config-117.ver.txt", c.rule);
    eng::LogCapture quiet;
    // One group's list failing does not fail the whole fetch; that group is just left out of the
    // update.
    EXPECT_EQ(FetchAndApply(), std::nullopt);
    // The version must stay at 5. Were 7 recorded without its entries, the next start would see
    // equal versions and never ask for the list again.
    EXPECT_EQ(Group(*local).listverid, 5);
    EXPECT_EQ(Group(*local).grouphash, "hc");
    EXPECT_EQ(Of(*local, "Tables/A.txt"), (Entry{"hA", 10, 1, false}));
    server_.ClearRules();
  }
  // The next start asks again and gets the change.
  const auto local = InitLocal();
  EXPECT_EQ(FetchAndApply(), std::nullopt);
  EXPECT_EQ(Group(*local).listverid, 7);
  EXPECT_TRUE(Of(*local, "Tables/A.txt").needupdate);
}

TEST_F(ServerStateTest, AServerIndexThatFailsLeavesTheDeviceStateAlone) {
  const auto local = InitLocal();
  // Taken after InitLocal, which may write the file itself, so any later difference comes from the
  // failed fetch.
  const std::string before = ReadFile(Cached("config-117.ver.txt"));
  struct Case {
    const char* name;
    ContentRule rule;
  };
  const Case cases[] = {
      {"not found", {.status = 404}},
      {"captive portal", ContentRule::CaptivePortal()},
      {"malformed", {.body = std::string("Ver:7\nconfig-117|x\n")}},
  };
  // All cases share one local state, so a change left by an earlier case would show in the later
  // ones too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetRule("allver-117.ver.txt", c.rule);
    eng::LogCapture quiet;
    EXPECT_NE(FetchAndApply(), std::nullopt);
    EXPECT_EQ(Group(*local).listverid, 5);
    EXPECT_EQ(ReadFile(Cached("config-117.ver.txt")), before);
  }
}

TEST_F(ServerStateTest, AGroupOnlyTheServerKnowsIsAddedWithEveryFileToDownload) {
  const auto local = InitLocal({"config-117", "resources"});
  ServeVersion(5, list7_);
  // Replaces the index ServeVersion has just written with one that also names resources. The
  // version stays 5, so config-117 needs no list, but resources is unknown to the device and its
  // list is fetched.
  Serve("allver-117.ver.txt", "Ver:5\nconfig-117|x|3\nresources|r|2\n");
  Serve("resources.ver.txt", "Ver:5|FileCount:2\nNotes/a.txt|na|3\nSongs/1001.mp3|sa|4\n");
  EXPECT_EQ(FetchAndApply({"config-117", "resources"}), std::nullopt);
  // Nothing shipped or cached is known for these files, so each starts in state 3 with the
  // download mark.
  EXPECT_EQ(Of(*local, "Notes/a.txt", "resources"), (Entry{"na", 3, 3, true}));
  EXPECT_EQ(Of(*local, "Songs/1001.mp3", "resources"), (Entry{"sa", 4, 3, true}));
  EXPECT_EQ(Group(*local, "resources").groupfilecount, 2);
}

TEST_F(VersionListsTest, UnsafeNamesInAnyListAreSkippedAndNeverBecomeEntries) {
  const std::string list =
      "Ver:5|FileCount:4\n../../escape.txt|h|1\nTables/A.txt|hA|10\n/etc/x|h|1\nTables\\B.txt|h|1\n";
  Ship("config-117.ver.txt", list);
  Ship("allver-117.ver.txt", "Ver:5\nconfig-117|" + Digest(list) + "|4\n../evil|h|1\n");
  CacheIndex("Ver:5\nconfig-117|hc|2\n");
  CacheList("Ver:5|FileCount:2\nTables/C.txt|hC|5|2\n../up.txt|h|1|2\n");
  eng::LogCapture log;
  const auto local = InitLocal();
  EXPECT_FALSE(local->groups.Contains("../evil"));
  // A reference into the group in memory, so the checks after FetchAndApply see the server's
  // entries through it.
  const auto& files = Group(*local).listfiles;
  EXPECT_EQ(files.size(), 2u);
  EXPECT_TRUE(files.Contains("Tables/A.txt"));
  EXPECT_TRUE(files.Contains("Tables/C.txt"));
  // Three names from the shipped list, one group from the shipped index and one name from the
  // cached list.
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "unsafe name"), 5);

  Serve("allver-117.ver.txt", "Ver:6\nconfig-117|x|2\n");
  Serve("config-117.ver.txt", "Ver:6|FileCount:2\n../../../../tmp/owned.txt|h|1\nTables/E.txt|hE|1\n");
  EXPECT_EQ(FetchAndApply(), std::nullopt);
  EXPECT_TRUE(files.Contains("Tables/E.txt"));
  // A and C from before plus E; the unsafe name served beside E is skipped without costing the
  // rest of the list.
  EXPECT_EQ(files.size(), 3u);
  EXPECT_THAT(ReadFile(Cached("config-117.ver.txt")), Not(HasSubstr("..")));
}

TEST_F(VersionListsTest, AnUnreadableShippedIndexStillFinishesTheLocalStep) {
  for (const char* index : {"", "Ver:5\nconfig-117|d\n"}) {
    SCOPED_TRACE(index);
    // The empty case ships nothing at all, so it stands for a missing index; the other has a group
    // line with too few fields.
    if (*index) Ship("allver-117.ver.txt", index);
    eng::LogCapture quiet;
    const auto local = InitLocal();
    EXPECT_TRUE(local->groups.empty());
    // With no readable version the state counts as version 0 without groups, and it is still
    // saved, so the step ends as usual.
    EXPECT_EQ(ReadFile(Cached("vercache.ver.txt")), "Ver:0\n");
  }
}

TEST_F(VersionListsTest, AListThatCannotBeWrittenIsToastedAndTheStateInMemoryStays) {
  ShipTwoFiles();
  // A folder where the files should go: neither can be replaced.
  std::filesystem::create_directories(Cached("config-117.ver.txt"));
  std::filesystem::create_directories(Cached("vercache.ver.txt"));
  eng::LogCapture quiet;
  const auto local = InitLocal();
  EXPECT_EQ(Of(*local, "Tables/A.txt"), (Entry{"hA", 10, 1, false}));
  // One for the group's list and one for the index: the first failure does not stop the second
  // write.
  EXPECT_EQ(sinks_->toasts.size(), 2u);
  for (const std::string& toast : sinks_->toasts) EXPECT_EQ(toast, "The phone is full of storage space");
}

TEST_F(VersionListsTest, GetResInfoListAnswersTheEntriesUnderAFolderOfAGroup) {
  ShipTwoFiles();
  const auto local = InitLocal();
  // The first segment is the group and the rest a folder or a full file name, so naming A itself
  // gives just A. An unknown group gives an empty list, not an error.
  EXPECT_EQ(local->GetResInfoList("config-117/Tables").size(), 2u);
  EXPECT_EQ(local->GetResInfoList("config-117/Tables/A.txt").size(), 1u);
  EXPECT_TRUE(local->GetResInfoList("config-117/Notes").empty());
  EXPECT_TRUE(local->GetResInfoList("nope/Tables").empty());
}

}  // namespace
}  // namespace quor::test

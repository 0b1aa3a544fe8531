// quor-publish: the lists and the server layout it writes, read back by the resource kit.
#include "app/quor-publish/PublishCommand.h"

#include <gmock/gmock.h>

#include <functional>
#include <sstream>

#include "engine/net/Digest.h"
#include "reskit/LocalVersion.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the publish command inside the test process on the folders of KitTest: staging_ is the
// source, served_ the output, and shipped_ holds the content the game comes with. The kit then
// reads the result as it would in the game.
class QuorPublishTest : public KitTest {
 protected:
  // Empties both streams first, so the checks after a run see only that run's output. Returns the
  // exit code: 0 for success, 1 for a failed publish, 2 for a bad command line.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunPublishCommand(args, out_, err_);
  }
  // A content folder in its run-time layout, with a file of no group.
  void WriteContent(const std::filesystem::path& root, const std::string& global) {
    // Of these five files four are published, two of them in the resources group; the one under
    // Resources/ is left out. The name with spaces and brackets must survive the list format.
    WriteFile(root / "Tables/GlobalData.txt", global);
    WriteFile(root / "Translator/Languages.txt", "Key\tEN\n");
    WriteFile(root / "Notes/My Song (live).txt", "notes");
    WriteFile(root / "Songs/1001.mp3", MakeBytes(3000));
    WriteFile(root / "Resources/UIPrefabs/UIRoot.json", "{}");
  }
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(QuorPublishTest, TheListsNameEveryFileOfEachGroupWithItsDigestAndSize) {
  WriteContent(staging_.path(), "global v7");
  ASSERT_EQ(Run({staging_.path().string(), served_.path().string(), "--version", "7"}), 0) << err_.str();
  EXPECT_THAT(out_.str(), HasSubstr("published 4 files at version 7"));
  EXPECT_THAT(ReadFile(Served("allver-117.ver.txt")), StartsWith("Ver:7\nconfig-117|"));
  EXPECT_EQ(ReadFile(Served("config-117/Tables/GlobalData.txt")), "global v7");
  EXPECT_FALSE(std::filesystem::exists(Served("Resources"))) << "built-in resources belong to no group";

  // The kit's own readers take the lists, and every entry is the file it names.
  Vantrel::LocalVersion lists;
  lists.mGroups = {"config-117", "resources"};
  ASSERT_TRUE(lists.InitGroups(ReadFile(Served("allver-117.ver.txt"))));
  for (const std::string group : {"config-117", "resources"}) {
    const std::string list = ReadFile(Served(group + ".ver.txt"));
    ASSERT_TRUE(lists.InitGroupOne(group, list));
    const Vantrel::VerInfo& info = **lists.groups.Find(group);
    // The index holds the Base64 form of the SHA-1 over the whole list file, so a list changed by
    // a single byte no longer matches its index.
    EXPECT_EQ(info.grouphash, eng::Base64Encode(eng::Sha1(list)));
    EXPECT_EQ(info.listverid, 7);
    EXPECT_EQ(info.groupfilecount, static_cast<int>(info.listfiles.size()));
    for (const auto& [name, entry] : info.listfiles) {
      // Compares each entry with the copy in the output, not with the source, so a wrong copy
      // would show as well as a wrong list.
      const std::string bytes = ReadFile(Served(group + "/" + name));
      EXPECT_EQ(entry->size, static_cast<int>(bytes.size())) << name;
      EXPECT_EQ(entry->hash, eng::Base64Encode(eng::Sha1(bytes))) << name;
    }
  }
  EXPECT_EQ((*lists.groups.Find("resources"))->listfiles.size(), 2u);
}

TEST_F(QuorPublishTest, APublishedChangeIsFetchedByTheKitAndPassesItsChecks) {
  // Shipped at version 6 in place; the server gets version 7 with one table changed.
  WriteContent(shipped_.path(), "global v6");
  // Source and output are the same folder: the files already lie in place, so only lists are
  // added. This is the version 6 the kit starts from.
  ASSERT_EQ(Run({shipped_.path().string(), shipped_.path().string(), "--version", "6"}), 0) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(Shipped("config-117"))) << "in place only the lists are written";
  // Only GlobalData.txt differs from the shipped content, so exactly one file may be marked for
  // download below.
  WriteContent(staging_.path(), "global v7, longer");
  ASSERT_EQ(Run({staging_.path().string(), served_.path().string(), "--version", "7"}), 0) << err_.str();

  BootPump();
  bool initialised = false;
  kit()->BeginInit(
      server_.Url("{0}"), [&](const std::optional<std::string>&) { initialised = true; },
      {"config-117", "resources"}, 5, true);
  // The answer arrives through the callback while frames run. The calls below need the finished
  // start-up, so the test stops here without it.
  ASSERT_TRUE(FramesUntil([&] { return initialised; }));
  const std::vector<Vantrel::ResInfoPtr> marked = kit()->GetNeedDownloadRes({"config-117", "resources"});
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0]->name, "Tables/GlobalData.txt");
  // Success is reported as nullopt, so an empty value could not also mean "still waiting"; this
  // text marks that state.
  std::optional<std::string> error = "not answered";
  marked[0]->Download([&](const Vantrel::ResInfoPtr&, const std::optional<std::string>& e) { error = e; },
                      nullptr, true);
  ASSERT_TRUE(FramesUntil([&] { return error != std::optional<std::string>("not answered"); }));
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(ReadFile(Cached("config-117/Tables/GlobalData.txt")), "global v7, longer");
}

TEST_F(QuorPublishTest, ABadCommandLineExitsWithTwoAndAFailedPublishWithOne) {
  // The test creates neither a nor b, so exit code 2, not 1, shows that the command line is judged
  // before the folders.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"a"},
                                             {"a", "b"},
                                             {"a", "b", "--version"},
                                             {"a", "b", "--version", "x"},
                                             {"a", "b", "--fast"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_THAT(err_.str(), HasSubstr("usage: quor-publish SRC OUT --version N"));
  }
  EXPECT_EQ(Run({"--help"}), 0);
  // The command line is well formed; only the missing source makes it fail, hence 1.
  EXPECT_EQ(Run({(staging_.path() / "missing").string(), served_.path().string(), "--version", "1"}), 1);
  EXPECT_THAT(err_.str(), HasSubstr("not a folder"));
}

// Symlinks are listed under their own path (never their target's, which would list a file twice and
// maybe in another group) and must stay inside the folder; the output may not lie inside the source;
// a version must go up unless the lists are the same.
TEST_F(QuorPublishTest, AliasesOutputsAndVersionsThatWouldMisleadTheKitAreRefused) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& source)> prepare;
    std::string out;  // "" for the served folder; else a path under the source
    int version;
    int exitCode;
    const char* message;
  };
  const std::filesystem::path outside = staging_.path().parent_path() / "quor-outside.txt";
  WriteFile(outside, "not content");
  // Each case meets an output that already holds version 7 of the plain content: 8 goes up, 6 goes
  // down, and 7 passes only when the lists come out the same. The inside alias counts as a fifth
  // file; Notes/new.txt changes a list, so 7 is refused.
  const Case cases[] = {
      {"an alias inside the folder is listed under its own path",
       [](const std::filesystem::path& src) {
         std::filesystem::create_symlink("../Tables/GlobalData.txt", src / "Songs/alias.mp3");
       },
       "", 8, 0, "published 5 files at version 8"},
      {"an alias to a file outside the folder",
       [&](const std::filesystem::path& src) { std::filesystem::create_symlink(outside, src / "Songs/out.mp3"); }, "", 8,
       1, "a symlink to a file outside the folder: Songs/out.mp3"},
      {"an output folder inside the source", [](const std::filesystem::path&) {}, "Songs/site", 8, 1,
       "is inside the source"},
      {"a version below the published one", [](const std::filesystem::path&) {}, "", 6, 1,
       "version 6 is below the published 7; raise it"},
      {"the published version with other lists",
       [](const std::filesystem::path& src) { WriteFile(src / "Notes/new.txt", "new"); }, "", 7, 1,
       "version 7 is already published there with other lists; raise it"},
      {"the published version with the same lists", [](const std::filesystem::path&) {}, "", 7, 0,
       "published 4 files at version 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are rebuilt because a case leaves links, extra files or a newer version behind:
    // the first one ends at version 8, and the publish of 7 below would then be refused.
    std::filesystem::remove_all(staging_.path());
    std::filesystem::remove_all(served_.path());
    std::filesystem::create_directories(served_.path());
    WriteContent(staging_.path(), "global v7");
    ASSERT_EQ(Run({staging_.path().string(), served_.path().string(), "--version", "7"}), 0) << err_.str();
    // Kept from before the attempt, to show that a refused publish leaves the index as it was.
    const std::string index = ReadFile(Served("allver-117.ver.txt"));
    c.prepare(staging_.path());
    const std::filesystem::path out = c.out.empty() ? served_.path() : staging_.path() / c.out;

    EXPECT_EQ(Run({staging_.path().string(), out.string(), "--version", std::to_string(c.version)}), c.exitCode);
    EXPECT_THAT(out_.str() + err_.str(), HasSubstr(c.message));
    if (c.exitCode != 0) {
      EXPECT_EQ(ReadFile(Served("allver-117.ver.txt")), index) << "the published lists stay";
      // The refused output folder must not even be created: it would lie in the source, among the
      // files of the next publish.
      EXPECT_FALSE(std::filesystem::exists(staging_.path() / "Songs/site"));
    }
  }
  // The alias case: each list names only its own group's files, each file once.
  std::filesystem::remove_all(staging_.path());
  // Emptying the output also removes the published version, so 1 is accepted again.
  std::filesystem::remove_all(served_.path());
  WriteContent(staging_.path(), "global v7");
  // A relative target is resolved from the link's own folder, so the dots lead from Songs back to
  // the root and on to Tables.
  std::filesystem::create_symlink("../Tables/GlobalData.txt", staging_.path() / "Songs/alias.mp3");
  ASSERT_EQ(Run({staging_.path().string(), served_.path().string(), "--version", "1"}), 0) << err_.str();
  const std::string resources = ReadFile(Served("resources.ver.txt"));
  EXPECT_THAT(resources, HasSubstr("Songs/alias.mp3|"));
  EXPECT_EQ(resources.find("Tables/"), std::string::npos) << resources;
  const std::string config = ReadFile(Served("config-117.ver.txt"));
  // Equal first and last positions mean that the name is not listed twice.
  EXPECT_EQ(config.find("Tables/GlobalData.txt"), config.rfind("Tables/GlobalData.txt")) << config;
  EXPECT_EQ(ReadFile(Served("resources/Songs/alias.mp3")), "global v7");
}

}  // namespace
}  // namespace quor::test

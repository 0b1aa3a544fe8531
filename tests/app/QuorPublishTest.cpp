// quor-publish: the lists and the server layout it writes, read back by the resource kit.
#include "app/quor-publish/PublishCommand.h"

#include <gmock/gmock.h>

#include <sstream>

#include "engine/net/Digest.h"
#include "reskit/LocalVersion.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class QuorPublishTest : public KitTest {
 protected:
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunPublishCommand(args, out_, err_);
  }
  // A content folder in its run-time layout, with a file of no group.
  void WriteContent(const std::filesystem::path& root, const std::string& global) {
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
    EXPECT_EQ(info.grouphash, eng::Base64Encode(eng::Sha1(list)));
    EXPECT_EQ(info.listverid, 7);
    EXPECT_EQ(info.groupfilecount, static_cast<int>(info.listfiles.size()));
    for (const auto& [name, entry] : info.listfiles) {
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
  ASSERT_EQ(Run({shipped_.path().string(), shipped_.path().string(), "--version", "6"}), 0) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(Shipped("config-117"))) << "in place only the lists are written";
  WriteContent(staging_.path(), "global v7, longer");
  ASSERT_EQ(Run({staging_.path().string(), served_.path().string(), "--version", "7"}), 0) << err_.str();

  BootPump();
  bool initialised = false;
  kit()->BeginInit(
      server_.Url("{0}"), [&](const std::optional<std::string>&) { initialised = true; },
      {"config-117", "resources"}, 5, true);
  ASSERT_TRUE(FramesUntil([&] { return initialised; }));
  const std::vector<Vantrel::ResInfoPtr> marked = kit()->GetNeedDownloadRes({"config-117", "resources"});
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0]->name, "Tables/GlobalData.txt");
  std::optional<std::string> error = "not answered";
  marked[0]->Download([&](const Vantrel::ResInfoPtr&, const std::optional<std::string>& e) { error = e; },
                      nullptr, true);
  ASSERT_TRUE(FramesUntil([&] { return error != std::optional<std::string>("not answered"); }));
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(ReadFile(Cached("config-117/Tables/GlobalData.txt")), "global v7, longer");
}

TEST_F(QuorPublishTest, ABadCommandLineExitsWithTwoAndAFailedPublishWithOne) {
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
  EXPECT_EQ(Run({(staging_.path() / "missing").string(), served_.path().string(), "--version", "1"}), 1);
  EXPECT_THAT(err_.str(), HasSubstr("not a folder"));
}

}  // namespace
}  // namespace quor::test

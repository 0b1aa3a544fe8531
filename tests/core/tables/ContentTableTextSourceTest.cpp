/*
 * Reads table texts from a temporary content folder and checks the names that are accepted or
 * refused. The content path is engine-wide, so it is set before each test and cleared after.
 */
#include "core/tables/ContentTableTextSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Debuger/GameLog.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"
#include "tests/support/TempFolder.h"

namespace {

class ContentTableTextSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLog::DebugLevel = EDebugLevel{0};
    std::filesystem::create_directories(folder.path() / "Tables");
    // Binary mode keeps the mixed line ends as written, so the tests can compare the text byte for
    // byte.
    std::ofstream(folder.path() / "Tables" / "SkinData.txt", std::ios::binary) << "c\r\nSkinId\n1\n";
    eng::Application::SetContentPath(folder.path());
  }
  void TearDown() override { eng::Application::SetContentPath({}); }

  quor::test::TempFolder folder{"quor-tabletext"};
  ContentTableTextSource source;
};

TEST_F(ContentTableTextSourceTest, ReadsTheContentFolderWithTxtAppendedWhenMissing) {
  EXPECT_EQ(source.LoadText("Tables/SkinData"), "c\r\nSkinId\n1\n");
  EXPECT_EQ(source.LoadText("Tables/SkinData.txt"), "c\r\nSkinId\n1\n");
  EXPECT_EQ(source.LoadText("Tables/Missing"), std::nullopt);
}

TEST_F(ContentTableTextSourceTest, NamesThatLeaveTheContentFolderAreRefused) {
  // This file exists where "Tables/../secret" points, so an empty answer there comes from refusing
  // the name and not from a missing file.
  std::ofstream(folder.path() / "secret.txt") << "x";
  for (const char* name : {"Tables/../secret", "../secret", "/etc/hostname"}) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    EXPECT_EQ(source.LoadText(name), std::nullopt);
    EXPECT_TRUE(log.Contains(eng::LogChannel::Error, std::string("table text '") + name + "' refused"));
  }
}

TEST_F(ContentTableTextSourceTest, IsTheSourceUntilAnotherIsInstalled) {
  // No source was installed here, so this reads through the default one.
  EXPECT_EQ(ITableTextSource::Current().LoadText("Tables/SkinData"), "c\r\nSkinId\n1\n");
}

}  // namespace

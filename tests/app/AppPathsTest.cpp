/*
 * Checks the order in which the data and content folders are chosen. Flags and environment are
 * passed in as plain structs, so the process's own variables play no part; the working folder and
 * the folders on disk do.
 */
#include "app/quor/AppPaths.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

TEST(AppPaths, DataFolderFollowsFlagThenVariablesThenHome) {
  struct Case {
    const char* name;
    std::string flag, quorData, xdg, home;
    fs::path expected;
  };
  // The rows take the sources away from the strongest down, so the next one shows. XDG_DATA_HOME
  // gets quor appended, while an absolute flag or QUOR_DATA is used as given; saves/../data comes
  // out absolute and with the dots resolved.
  const Case cases[] = {
      {"flag wins", "/flag", "/qd", "/xdg", "/home/u", "/flag"},
      {"QUOR_DATA next", "", "/qd", "/xdg", "/home/u", "/qd"},
      {"XDG_DATA_HOME next", "", "", "/xdg", "/home/u", "/xdg/quor"},
      {"relative XDG_DATA_HOME is ignored", "", "", "xdg", "/home/u", "/home/u/.local/share/quor"},
      {"HOME last", "", "", "", "/home/u", "/home/u/.local/share/quor"},
      {"nothing known", "", "", "", "", ""},
      {"relative flag from the working folder", "saves/../data", "", "", "", fs::current_path() / "data"},
  };
  for (const Case& c : cases) {
    AppOptions options;
    options.dataDir = c.flag;
    AppEnvironment env;
    env.quorData = c.quorData;
    env.xdgDataHome = c.xdg;
    env.home = c.home;
    EXPECT_EQ(ResolveDataPath(options, env), c.expected) << c.name;
  }
}

TEST(AppPaths, ContentFolderFollowsFlagThenVariableThenExistingFolders) {
  test::TempFolder beside("quor-exe");
  test::TempFolder source("quor-src");
  test::TempFolder prefix("quor-prefix");
  // At first only the source tree has a content folder. The candidates are then added from weakest
  // to strongest and none is removed, so each new one must beat all those before it.
  fs::create_directory(source.path() / "content");
  AppEnvironment env;
  env.executableDir = beside.path();
  env.installedContentDir = prefix.path() / "share" / "quor" / "content";
  env.sourceDir = source.path();
  AppOptions options;

  EXPECT_EQ(ResolveContentPath(options, env), source.path() / "content")
      << "no content/ beside the executable";
  fs::create_directories(env.installedContentDir);
  EXPECT_EQ(ResolveContentPath(options, env), env.installedContentDir)
      << "an installed game takes the content of its prefix before the source tree";
  fs::create_directory(beside.path() / "content");
  EXPECT_EQ(ResolveContentPath(options, env), beside.path() / "content") << "an installed copy wins";
  // The test creates neither /shipped nor /flag: a folder named outright is taken without a look
  // at the disk.
  env.quorContent = "/shipped";
  EXPECT_EQ(ResolveContentPath(options, env), "/shipped");
  options.contentDir = "/flag";
  EXPECT_EQ(ResolveContentPath(options, env), "/flag");

  AppEnvironment bare;
  bare.executableDir = source.path() / "missing";
  EXPECT_EQ(ResolveContentPath(AppOptions{}, bare), fs::path()) << "no folder at all";
}

}  // namespace
}  // namespace quor

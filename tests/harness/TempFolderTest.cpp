/*
 * Checks that a TempFolder is a new, empty directory with a name of its own, and that its
 * destructor removes it along with nested folders and files.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quor::test {
namespace {

TEST(TempFolder, IsFreshAndGoesAwayWithEverythingInIt) {
  // Declared outside the inner scope so the path can still be checked once both folders have been
  // destroyed.
  std::filesystem::path kept;
  {
    TempFolder a("quor-tf");
    TempFolder b("quor-tf");
    ASSERT_TRUE(std::filesystem::is_directory(a.path()));
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(a.path().filename().string().rfind("quor-tf-", 0), 0u) << a.path();
    EXPECT_TRUE(std::filesystem::is_empty(a.path()));
    std::filesystem::create_directories(a.path() / "cache" / "songs");
    std::ofstream(a.path() / "cache" / "songs" / "1.bytes") << "notes";
    kept = a.path();
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace quor::test

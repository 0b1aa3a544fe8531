// The version lists shipped in content/ must describe the content as it is: a changed, added or
// removed file without new lists would be read with a digest that is not its own.
#include <gtest/gtest.h>

#include "reskit/ContentPublisher.h"
#include "tests/harness/GameHarness.h"

namespace quor::test {
namespace {

TEST(ShippedListsTest, TheShippedListsDescribeTheContentAsItIs) {
  std::string why;
  EXPECT_TRUE(Vantrel::ContentPublisher::ListsAreCurrent(GameHarness::SourceDir() / "content", why))
      << why << "\nrefresh them: quor-publish content content --version N (N above the version they have)";
}

}  // namespace
}  // namespace quor::test

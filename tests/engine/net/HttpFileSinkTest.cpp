/*
 * Opens a sink on a 100-byte file and asks it, for pairs of status and content range, whether the
 * answer may be appended, replaces the file or fits neither.
 */
#include "engine/net/HttpFileSink.h"

#include <gtest/gtest.h>

#include "NetFixture.h"

namespace eng::test {
namespace {

TEST(HttpFileSink, JudgesWhetherAnAnswerContinuesTheFile) {
  TempFolder folder("quor-net-sink");
  const std::string path = (folder.path() / "part.temp").string();
  WriteFile(path, std::string(100, 'x'));
  using Fit = HttpFileSink::Fit;
  struct Case {
    bool resume;
    long status;
    const char* contentRange;
    Fit fit;
  };
  // A 206 continues the file only when its range starts at byte 100, where the file ends; starting
  // at 99 would repeat a byte. The total may be unknown, and a 200 is a whole body whatever range
  // it names.
  const Case cases[] = {
      {true, 206, "bytes 100-199/200", Fit::Continues},
      {true, 206, "bytes 100-199/*", Fit::Continues},
      {true, 206, "bytes 0-199/200", Fit::Mismatch},
      {true, 206, "bytes 99-199/200", Fit::Mismatch},
      {true, 206, "bytes */200", Fit::Mismatch},
      {true, 206, "", Fit::Mismatch},
      {true, 206, "items 100-199/200", Fit::Mismatch},
      {true, 200, "", Fit::WholeBody},
      {true, 200, "bytes 100-199/200", Fit::WholeBody},
      {false, 206, "bytes 0-99/100", Fit::Mismatch},
      {false, 200, "", Fit::WholeBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " \"" + c.contentRange + "\" resume " + std::to_string(c.resume));
    // Each resuming case gets its 100 bytes back, since earlier rounds open the same path.
    if (c.resume) WriteFile(path, std::string(100, 'x'));
    std::string error;
    const auto sink = HttpFileSink::Open(path, c.resume, error);
    ASSERT_TRUE(sink) << error;
    EXPECT_EQ(sink->Offset(), c.resume ? 100u : 0u);
    EXPECT_EQ(sink->Judge(c.status, c.contentRange), c.fit);
  }
}

}  // namespace
}  // namespace eng::test

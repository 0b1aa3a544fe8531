// The loopback server's own promises, which the download tests of the game rely on.
#include "tests/support/ContentServer.h"

#include <gmock/gmock.h>

#include "NetFixture.h"

namespace eng::test {
namespace {

class ContentServerTest : public NetTest {};

TEST_F(ContentServerTest, StopEndsHeldRequestsInsteadOfWaitingForThem) {
  const std::string url = Publish("held.bin", MakeBytes(100 * 1024));
  Publish("early.bin", MakeBytes(100));
  // Both holds use the longest time the server offers, so the requests are still held when Stop is
  // called and it is Stop that ends them.
  server_.SetRule("held.bin", ContentRule{.holdAfterBytes = 1000, .holdFor = ContentServer::kMaxHold});
  server_.SetRule("early.bin", ContentRule{.holdBeforeHeaders = true, .holdFor = ContentServer::kMaxHold});
  const HttpRequestHandle body = client_.Get(url);
  const HttpRequestHandle headers = client_.Get(server_.Url("early.bin"));
  // Waiting for exactly 1000 bytes and two active requests proves that one is stuck inside its
  // body and the other before its headers.
  ASSERT_TRUE(PumpUntil([&] { return server_.ActiveRequests() == 2 && body->BytesReceived() == 1000; }));

  server_.Stop();
  // A second Stop on a stopped server must be accepted.
  server_.Stop();
  ASSERT_TRUE(PumpUntil([&] { return body->IsDone() && headers->IsDone(); }));
  EXPECT_FALSE(body->Succeeded());
  EXPECT_FALSE(headers->Succeeded());
  EXPECT_EQ(body->BytesReceived(), 1000u);
}

TEST_F(ContentServerTest, CorruptRuleServesTheRightSizeWithOtherBytes) {
  const std::string bytes = MakeBytes(150000);
  const std::string url = Publish("config-117/Tables/Song.txt", bytes);
  server_.SetRule("config-117/Tables/Song.txt", ContentRule{.corrupt = true});
  const HttpRequestHandle request = client_.Get(url);
  ASSERT_TRUE(Finish(request));
  // The transfer itself succeeds with the right length, so the damage shows in the content alone.
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  ASSERT_EQ(request->Body().size(), bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The complement is computed as an int and has to be cast back to char before comparing: 0x61
    // becomes 0x9E. FAIL leaves the test at the first wrong byte instead of reporting thousands.
    if (request->Body()[i] != static_cast<char>(~bytes[i])) FAIL() << "byte " << i << " is not inverted";
  }
}

TEST_F(ContentServerTest, PathsEscapingTheFolderAreRefused) {
  WriteFile(downloads_.path() / "secret.txt", "outside");
  // "%2e%2e" decodes to "..", so the path climbs out of the served folder and down into the
  // downloads folder by name. The file is written first, so that a 400 means refusal and not a
  // missing file.
  const std::string escape = "%2e%2e/" + downloads_.path().filename().string() + "/secret.txt";
  const HttpRequestHandle request = client_.Get(server_.Url(escape));
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->ResponseCode(), 400);
  EXPECT_EQ(request->Body(), "");
}

TEST_F(ContentServerTest, LogKeepsEveryPathWithItsRange) {
  Publish("a.txt", MakeBytes(10));
  const std::string target = Target("a.temp");
  // Four bytes already on disk make the resuming download ask for "bytes=4-".
  WriteFile(target, MakeBytes(10).substr(0, 4));
  const HttpRequestHandle whole = client_.Get(server_.Url("a.txt"));
  // Each request is finished before the next begins, which fixes the order of the log entries
  // checked below.
  ASSERT_TRUE(Finish(whole));
  const HttpRequestHandle rest = client_.Download(server_.Url("a.txt"), target, true);
  ASSERT_TRUE(Finish(rest));
  const HttpRequestHandle missing = client_.Get(server_.Url("b/c.txt"));
  ASSERT_TRUE(Finish(missing));

  const auto log = server_.Requests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].path, "a.txt");
  EXPECT_EQ(log[0].range, "");
  EXPECT_EQ(log[1].path, "a.txt");
  EXPECT_EQ(log[1].range, "bytes=4-");
  // A path with no file behind it is logged too.
  EXPECT_EQ(log[2].path, "b/c.txt");
  EXPECT_EQ(server_.CountRequests("a.txt"), 2);
  EXPECT_GE(server_.PeakConcurrency(), 1);
  // The server finishes its side of an answer a moment after the client has all of it.
  ASSERT_TRUE(PumpUntil([&] { return server_.ActiveRequests() == 0; }));
  server_.ClearLog();
  EXPECT_TRUE(server_.Requests().empty());
  // Clearing the log also resets the recorded peak.
  EXPECT_EQ(server_.PeakConcurrency(), 0);
}

}  // namespace
}  // namespace eng::test

/*
 * These tests drive an HttpClient against a loopback server and watch its requests through their
 * handles. Get and Download return at once with a handle, and pumping the client moves the
 * transfer along until the handle is done with a result, a code and an error text. Server rules
 * hold, cut or replace an answer at an exact byte, which lets a test examine a request in
 * mid-flight without depending on timing. A rule has to be set before the request it is meant for,
 * and a held answer has to be released before it can complete.
 */
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "NetFixture.h"
#include "engine/net/Digest.h"

namespace eng::test {
namespace {

using ::testing::HasSubstr;

class HttpClientTest : public NetTest {};

TEST_F(HttpClientTest, GetDeliversTheWholeBodyWithItsCode) {
  const std::string bytes = MakeBytes(300 * 1024);
  const HttpRequestHandle request = client_.Get(Publish("resources/Songs/1001.mp3", bytes));
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->Result(), HttpResult::Succeeded) << request->Error();
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Error(), "");
  // Compared inside EXPECT_TRUE so that a mismatch does not print 300 KB of bytes.
  EXPECT_TRUE(request->Body() == bytes);
  EXPECT_EQ(request->BytesReceived(), bytes.size());
  EXPECT_EQ(request->ContentLength(), static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(request->Progress(), 1.0f);
  EXPECT_EQ(client_.RunningCount(), 0);
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests()[0].range, "") << "a memory request asks for the whole body";
}

TEST_F(HttpClientTest, FailuresReportTheirKindCodeAndReason) {
  Publish("ok.txt", MakeBytes(5000));
  // Starting and then stopping a second server yields a well-formed address at which nothing
  // answers any more.
  ContentServer down(content_.path());
  ASSERT_TRUE(down.Start());
  const std::string downUrl = down.Url("ok.txt");
  down.Stop();

  struct Case {
    const char* name;
    std::string url;
    std::optional<ContentRule> rule;
    HttpResult result;
    // The code is 0 if no answer came at all, but stays 200 when the connection breaks after the
    // headers.
    long code;
    // Must occur in the error text. An empty string matches any text, so those cases just require
    // that some reason is given.
    const char* reason;
    // Bytes of the body received before the failure. An HTTP error counts none, while the cut
    // connection keeps its 1000.
    std::uint64_t bytes;
  };
  const Case cases[] = {
      {"missing file", server_.Url("missing.txt"), std::nullopt, HttpResult::HttpError, 404, "404", 0},
      {"server error", server_.Url("ok.txt"), ContentRule{.status = 500}, HttpResult::HttpError, 500, "500",
       0},
      {"bad request is an error too", server_.Url("ok.txt"), ContentRule{.status = 400},
       HttpResult::HttpError, 400, "400", 0},
      {"connection cut in the body", server_.Url("ok.txt"), ContentRule{.closeAfterBytes = 1000},
       HttpResult::TransferError, 200, "", 1000},
      {"server down", downUrl, std::nullopt, HttpResult::TransferError, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rules persist in the server, so the status 500 of one case would otherwise still apply to
    // ok.txt in the next.
    server_.ClearRules();
    if (c.rule) server_.SetRule("ok.txt", *c.rule);
    const HttpRequestHandle request = client_.Get(c.url);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_EQ(request->ResponseCode(), c.code);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_THAT(request->Error(), HasSubstr(c.reason));
    EXPECT_EQ(request->BytesReceived(), c.bytes);
    // A failed request must not look complete to code that watches the progress alone.
    EXPECT_LT(request->Progress(), 1.0f);
  }
}

TEST_F(HttpClientTest, CaptivePortalPageArrivesAsAnOrdinaryBodyForTheDigestToCatch) {
  const std::string list = "config-117|3|AAAA\n";
  const std::string url = Publish("allver-117.ver.txt", list);
  server_.SetRule("allver-117.ver.txt", ContentRule::CaptivePortal());
  const HttpRequestHandle request = client_.Get(url);
  ASSERT_TRUE(Finish(request));
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Body(), ContentServer::kCaptivePortalPage);
  // To the client the foreign page is a success with code 200, so a caller has to compare digests
  // to notice that it is not the list.
  EXPECT_NE(Sha1Hex(request->Body()), Sha1Hex(list));
}

TEST_F(HttpClientTest, StallsAreGivenUpByTheLimitsOfTheRequest) {
  const std::string url = Publish("slow.bin", MakeBytes(100 * 1024));
  // curl averages the speed over its last few seconds, so a limit of 1 byte/s would see the burst
  // before the stall for longer than a hold lasts; a high limit shows the same stall at once.
  HttpOptions lowSpeed;
  lowSpeed.lowSpeedLimit = 64 * 1024;
  lowSpeed.lowSpeedTime = std::chrono::seconds(1);
  HttpOptions total;
  // The third case uses this limit on the whole request, which ends it however fast or slow the
  // data flows.
  total.totalTimeout = std::chrono::milliseconds(300);
  struct Case {
    const char* name;
    ContentRule rule;
    HttpOptions options;
    std::uint64_t bytes;
  };
  // The byte counts show where the stall hit: 0 before the headers and 1000 inside the body, which
  // are still reported after the failure.
  const Case cases[] = {
      {"stall before the headers, low speed", ContentRule{.holdBeforeHeaders = true}, lowSpeed, 0},
      {"stall in the body, low speed", ContentRule{.holdAfterBytes = 1000}, lowSpeed, 1000},
      {"stall before the headers, total timeout", ContentRule{.holdBeforeHeaders = true}, total, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetRule("slow.bin", c.rule);
    const HttpRequestHandle request = client_.Get(url, c.options);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), HttpResult::TransferError);
    // The two limits give differently worded errors, and either wording is accepted.
    EXPECT_THAT(request->Error(), ::testing::AnyOf(HasSubstr("too slow"), HasSubstr("timed out")));
    EXPECT_EQ(request->BytesReceived(), c.bytes);
    // The client has given up, but the server may still be holding its side, so it is let go
    // before the next case sets a new rule on the same path.
    server_.Release("slow.bin");
  }
}

TEST_F(HttpClientTest, AbortEndsTheRequestAtOnceAndFreezesIt) {
  const std::string url = Publish("big.bin", MakeBytes(200 * 1024));
  server_.SetRule("big.bin", ContentRule{.holdAfterBytes = 4096});
  const HttpRequestHandle request = client_.Get(url);
  // The body stops at 4096 of 204,800 bytes, so the progress read next is about 0.02 and has no
  // reason to change by itself.
  ASSERT_TRUE(PumpUntil([&] { return request->BytesReceived() == 4096; }));
  const float progress = request->Progress();
  EXPECT_GT(progress, 0.0f);

  request->Abort();
  // There is no pump between Abort and these checks, so the request must be finished by the time
  // Abort returns.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), HttpResult::Aborted);
  EXPECT_EQ(request->Error(), "aborted");
  EXPECT_EQ(client_.RunningCount(), 0);

  server_.Release("big.bin");
  // The rest of the body is now free to arrive. Pumping gives late bytes the chance to reach the
  // request, and they must not change its count, progress or result.
  for (int i = 0; i < 50; ++i) client_.Pump();
  request->Abort();
  EXPECT_EQ(request->BytesReceived(), 4096u);
  EXPECT_EQ(request->Progress(), progress);
  EXPECT_EQ(request->Result(), HttpResult::Aborted);
}

TEST_F(HttpClientTest, ProgressRisesMonotonicallyToOne) {
  const std::size_t size = 1024 * 1024;
  const std::string url = Publish("song.mp3", MakeBytes(size));
  server_.SetRule("song.mp3", ContentRule{.holdAfterBytes = size / 2});
  const HttpRequestHandle request = client_.Get(url);
  std::vector<float> seen;
  // Takes a sample each time it is asked and also serves as the stop condition, so the readings on
  // the way to the halfway point are kept.
  auto record = [&] {
    seen.push_back(request->Progress());
    return request->BytesReceived() == size / 2;
  };
  ASSERT_TRUE(PumpUntil(record));
  // Exact comparison works because 524,288 of 1,048,576 is a half, which a float holds without
  // rounding.
  EXPECT_EQ(request->Progress(), 0.5f) << "half the bytes of a known length";
  server_.Release("song.mp3");
  ASSERT_TRUE(PumpUntil([&] {
    seen.push_back(request->Progress());
    return request->IsDone();
  }));
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  // Equal neighbours are fine, since many samples see no new data; a step back is not.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.front(), 0.0f);
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(HttpClientTest, ManyRequestsRunAtOnceAndAllComplete) {
  constexpr int kCount = 24;
  std::vector<std::string> bodies;
  std::vector<HttpRequestHandle> requests;
  for (int i = 0; i < kCount; ++i) {
    const std::string path = "resources/Notes/" + std::to_string(i) + ".txt";
    // The sizes run from 20,000 to 31,891 bytes and no two are equal, so a body delivered to the
    // wrong request cannot pass the comparison below.
    bodies.push_back(MakeBytes(20000 + i * 517, i));
    const std::string url = Publish(path, bodies.back());
    // The hold comes before the request, or an early one could be answered and gone before the
    // last has started.
    server_.SetRule(path, ContentRule{.holdBeforeHeaders = true});
    requests.push_back(client_.Get(url));
  }
  // Every request is inside the server at the same moment before any is let go.
  ASSERT_TRUE(PumpUntil([&] { return server_.ActiveRequests() == kCount; }));
  server_.ReleaseAll();
  ASSERT_TRUE(PumpUntil([&] { return client_.RunningCount() == 0; }));
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(requests[i]->Succeeded()) << requests[i]->Error();
    EXPECT_TRUE(requests[i]->Body() == bodies[i]);
  }
  // The server's own record confirms that the requests overlapped and did not wait for one another
  // in the client.
  EXPECT_EQ(server_.PeakConcurrency(), kCount);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAndOthersFailAtOnce) {
  Publish("a.txt", "a");
  const std::string good = server_.Url("a.txt");
  // The list covers an empty address, other schemes, a missing or misspelt scheme, a missing host
  // and a port beyond the valid range.
  const std::string bad[] = {
      "",
      "ftp://127.0.0.1/a.txt",
      "file:///etc/hostname",
      "127.0.0.1/a.txt",
      "http//127.0.0.1/a.txt",
      "gopher://127.0.0.1/",
      "http://",
      "http://127.0.0.1:99999999/a.txt",
  };
  for (const std::string& url : bad) {
    SCOPED_TRACE(url);
    const HttpRequestHandle get = client_.Get(url);
    const HttpRequestHandle download = client_.Download(url, Target("bad.bin"), true);
    for (const HttpRequestHandle& request : {get, download}) {
      // Nothing has been pumped yet, so the address is judged inside Get and Download themselves.
      EXPECT_TRUE(request->IsDone());
      EXPECT_EQ(request->Result(), HttpResult::BadUrl);
      EXPECT_THAT(request->Error(), HasSubstr(url));
    }
  }
  // A refused download must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(Target("bad.bin")));
  EXPECT_EQ(client_.RunningCount(), 0);

  const HttpRequestHandle upper = client_.Get("HTTP" + good.substr(4));
  ASSERT_TRUE(Finish(upper));
  EXPECT_TRUE(upper->Succeeded()) << upper->Error();
  // One request in the log means that none of the bad addresses reached the server.
  EXPECT_EQ(server_.Requests().size(), 1u);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsRunning) {
  const std::string url = Publish("held.bin", MakeBytes(100 * 1024));
  server_.SetRule("held.bin", ContentRule{.holdAfterBytes = 2048});
  // A client of its own, because the fixture's client cannot be destroyed in the middle of a test.
  auto client = std::make_unique<HttpClient>();
  const HttpRequestHandle get = client->Get(url);
  const HttpRequestHandle download = client->Download(url, Target("held.bin"), true);
  // The helper has to be told to pump this client, or neither transfer would advance.
  ASSERT_TRUE(PumpUntil([&] { return get->BytesReceived() == 2048 && download->BytesReceived() == 2048; },
                        client.get()));
  client.reset();
  for (const HttpRequestHandle& request : {get, download}) {
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    EXPECT_EQ(request->Error(), "aborted");
    // The handles outlive the client, so a late Abort must cope with its absence and leave the
    // result as it is.
    request->Abort();
  }
  // The file is closed with what had arrived, ready to be resumed.
  EXPECT_EQ(std::filesystem::file_size(Target("held.bin")), 2048u);
}

}  // namespace
}  // namespace eng::test

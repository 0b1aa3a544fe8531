// The kit's queue against the loopback server: dedup, the limit of five, one answer per pump,
// resumable downloads, the stall watchdog, cancelling and the download checks.
#include "reskit/ResmgrNative.h"

#include <gmock/gmock.h>

#include <optional>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"
#include "engine/net/Digest.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Vantrel::DownloadCheck;
using Vantrel::KitRequest;

// What a requester was told, copied out of the request inside the callback so that a test can
// check it afterwards. The answered flag tells a request that has had no answer from one that
// succeeded with an empty error.
struct Answer {
  bool answered = false;
  std::string tag;
  std::string error;
  long code = 0;
  std::string text;
  float progress = 0;
};

class ResmgrNativeTest : public KitTest {
 protected:
  // The callback keeps a reference, so the Answer must outlive the request it is handed to.
  Vantrel::OnLoadCallback Into(Answer& answer) {
    return [&answer](KitRequest& request, const std::string& tag) {
      answer.answered = true;
      answer.tag = tag;
      answer.error = request.error();
      answer.code = request.responseCode();
      answer.text = request.text();
      answer.progress = request.progress();
    };
  }
  // Downloads path into the cache through frames and answers what the requester was told.
  Answer Download(const std::string& path, DownloadCheck check = {}) {
    Answer answer;
    // The true asks for the file to be written to the cache by way of its temporary file. Tests
    // that pass false read the body from the request instead.
    kit()->LoadFromRemote(path, "", Into(answer), nullptr, true, std::move(check));
    EXPECT_TRUE(FramesUntil([&] { return answer.answered; })) << path;
    return answer;
  }
  // The Range header of the newest request the server saw, or "?" when it saw none, so that a
  // missing request cannot pass for one without a range.
  std::string LastRange() const { return server_.Requests().empty() ? "?" : server_.Requests().back().range; }
  bool TempExists(const std::string& path) const { return std::filesystem::exists(Cached(path + ".temp")); }

  // The pump is booted for every test. Tests that count single pump calls destroy it first, since
  // its two calls per frame would upset their numbers.
  void SetUp() override {
    KitTest::SetUp();
    BootPump();
  }
};

TEST_F(ResmgrNativeTest, ASecondRequestForAQueuedAddressTakesOverTheCallbacksAndKeepsTheFirstTag) {
  Serve("a.txt", "alpha");
  std::vector<std::string> answers;
  kit()->LoadFromRemote(
      "a.txt", "first", [&](KitRequest&, const std::string& tag) { answers.push_back("first " + tag); },
      nullptr, false);
  kit()->LoadFromRemote(
      "a.txt", "second",
      [&](KitRequest& r, const std::string& tag) { answers.push_back("second " + tag + " " + r.text()); },
      nullptr, false);
  EXPECT_EQ(kit()->taskCount(), 1);
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  // Extra frames after the first answer, in which a second callback would show itself.
  Step(3);
  // The words are the second callback's own name, the tag it was given, which is the first
  // request's, and the body. The first callback does not appear at all.
  EXPECT_THAT(answers, ElementsAre("second first alpha"));
  EXPECT_EQ(server_.CountRequests("a.txt"), 1);
}

TEST_F(ResmgrNativeTest, AtMostFiveRunAndEachPumpCallHandsBackOneFinishedRequest) {
  // Pumped by hand here: no frame runs, so no game time passes.
  eng::DestroyImmediate(eng::Engine::Find("Pump"));
  std::vector<int> answered;
  for (int i = 0; i < 8; ++i) {
    const std::string path = "f" + std::to_string(i) + ".txt";
    Serve(path, "file " + std::to_string(i));
    ContentRule held;
    // Holding the headers keeps the first five requests open together, so the server can see all
    // five at once and none ends early to make room for a sixth.
    held.holdBeforeHeaders = true;
    held.holdFor = std::chrono::milliseconds(4000);
    server_.SetRule(path, held);
    kit()->LoadFromRemote(
        path, "", [&answered, i](KitRequest&, const std::string&) { answered.push_back(i); }, nullptr, false);
  }
  kit()->Update();
  EXPECT_EQ(kit()->runnerCount(), 5);
  EXPECT_EQ(kit()->taskCount(), 3);
  ASSERT_TRUE(Settle([&] { return server_.ActiveRequests() == 5; }));
  server_.ReleaseAll();
  // The transfers are complete on the HTTP side now, but no callback has run: that takes a call of
  // Update.
  ASSERT_TRUE(SettleTransfers());

  for (std::size_t call = 1; call <= 8; ++call) {
    // The first five answers were waiting before the loop began. Files 5 to 7 only start during
    // calls 2 to 4, so they may still be on their way when their turn comes.
    if (call > 5) {
      ASSERT_TRUE(SettleTransfers());
    }
    kit()->Update();
    ASSERT_EQ(answered.size(), call) << "pump call " << call;
    // The slot freed by this call is filled at the start of the next.
    EXPECT_EQ(kit()->taskCount(), std::max(0, 4 - static_cast<int>(call)));
  }
  // The answers come in the order of the requests.
  EXPECT_THAT(answered, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_EQ(server_.PeakConcurrency(), 5);
}

TEST_F(ResmgrNativeTest, DownloadsResumeFromTheirTemporaryFile) {
  const std::string source = MakeBytes(5000, 7);
  // One row per state of the temporary file and answer of the server, with what must be left on
  // disk afterwards.
  struct Case {
    const char* name;
    std::optional<std::size_t> tempBefore;  // nullopt: no temporary file
    int status;                             // a forced status, or 0
    const char* range;                      // what the server is asked for
    long code;                              // what it answered
    const char* error;                      // "" when the download succeeds
    std::optional<std::size_t> tempAfter;   // nullopt: no temporary file
  };
  const Case cases[] = {
      {"no temporary file", std::nullopt, 0, "bytes=0-", 206, "", std::nullopt},
      {"part of the file", 1000, 0, "bytes=1000-", 206, "", std::nullopt},
      {"all of the file", 5000, 0, "bytes=5000-", 416, "HTTP/1.1 416 Range", std::nullopt},
      {"not found", 1000, 404, "bytes=1000-", 404, "HTTP/1.1 404 Not Found", 1000},
      {"bad request", 1000, 400, "bytes=1000-", 400, "HTTP/1.1 400", 1000},
      {"server error", 1000, 500, "bytes=1000-", 500, "HTTP/1.1 500", 1000},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new path for each case, so no temporary file or rule is carried over from the one before.
    const std::string path = "resources/Notes/n" + std::to_string(n++) + ".txt";
    Serve(path, source);
    if (c.status) server_.SetRule(path, {.status = c.status});
    // The kept part is a true prefix of the source, so a correct resume gives the source back byte
    // for byte. With 1000 bytes kept the request asks for "bytes=1000-" and the remaining 4000 are
    // appended.
    if (c.tempBefore) WriteFile(Cached(path + ".temp"), source.substr(0, *c.tempBefore));
    const Answer answer = Download(path);
    // Without a temporary file the request still carries a range, "bytes=0-", which is why even a
    // full download is answered with 206. With all 5000 bytes kept the range starts one past the
    // last byte, 4999, and the server answers 416.
    EXPECT_EQ(LastRange(), c.range);
    EXPECT_EQ(answer.code, c.code);
    if (*c.error) {
      EXPECT_THAT(answer.error, HasSubstr(c.error));
      EXPECT_FALSE(std::filesystem::exists(Cached(path)));
    } else {
      EXPECT_EQ(answer.error, "");
      EXPECT_TRUE(ReadFile(Cached(path)) == source);
    }
    // After a 416 the temporary file is gone, since asking again from its end would fail in the
    // same way. After the other errors its 1000 bytes stay for a later resume.
    if (c.tempAfter)
      EXPECT_EQ(ReadFile(Cached(path + ".temp")).size(), *c.tempAfter) << "an error body is never kept";
    else
      EXPECT_FALSE(TempExists(path));
  }
}

TEST_F(ResmgrNativeTest, AfterARangeTheServerCannotSatisfyTheNextRequestStartsAgainFromZero) {
  const std::string source = MakeBytes(3000, 3);
  const std::string path = "resources/Notes/full.txt";
  Serve(path, source);
  // The temporary file is already complete, so the first request asks from byte 3000 and gets a
  // 416. That failure removes the file, and this is what lets the second request begin at zero.
  WriteFile(Cached(path + ".temp"), source);
  EXPECT_THAT(Download(path).error, HasSubstr("416"));
  const Answer again = Download(path);
  EXPECT_EQ(LastRange(), "bytes=0-");
  EXPECT_EQ(again.error, "");
  EXPECT_TRUE(ReadFile(Cached(path)) == source);
}

TEST_F(ResmgrNativeTest, AWholeAnswerToARangedRequestStartsTheFileOver) {
  const std::string source = MakeBytes(4000, 5);
  const std::string path = "resources/Notes/whole.txt";
  Serve(path, source);
  server_.SetRule(path, {.ignoreRange = true});
  // These bytes come from another seed than the source, so if the body were appended to them the
  // comparison at the end would fail.
  WriteFile(Cached(path + ".temp"), MakeBytes(1500, 99));
  const Answer answer = Download(path);
  EXPECT_EQ(LastRange(), "bytes=1500-");
  // The 200 is the sign that the body is the whole file and not the requested part, so the file
  // must be written from its start.
  EXPECT_EQ(answer.code, 200);
  EXPECT_EQ(answer.error, "");
  EXPECT_TRUE(ReadFile(Cached(path)) == source) << "the kept bytes are not spliced in front";
}

TEST_F(ResmgrNativeTest, ACutDownloadKeepsWhatArrivedAndTheNextRequestResumesIt) {
  const std::string source = MakeBytes(200 * 1024, 11);
  const std::string path = "resources/Songs/1004.mp3";
  Serve(path, source);
  // The connection closes after 70000 of the 204800 bytes.
  server_.SetRule(path, {.closeAfterBytes = std::size_t{70000}});
  const Answer cut = Download(path);
  EXPECT_NE(cut.error, "");
  EXPECT_FALSE(std::filesystem::exists(Cached(path))) << "a cut file is never put in place";
  // The size is read back rather than assumed: fewer than the 70000 bytes sent may have reached
  // the file. The resume must start at exactly this number.
  const std::size_t kept = ReadFile(Cached(path + ".temp")).size();
  EXPECT_GT(kept, 0u);
  EXPECT_LE(kept, 70000u);

  server_.ClearRules();
  const Answer resumed = Download(path);
  EXPECT_EQ(LastRange(), "bytes=" + std::to_string(kept) + "-");
  EXPECT_EQ(resumed.error, "");
  EXPECT_TRUE(ReadFile(Cached(path)) == source);
}

TEST_F(ResmgrNativeTest, ADownloadThatDoesNotMatchItsListingNeverReplacesTheCopy) {
  const std::string source = MakeBytes(6000, 13);
  // The listing holds the length and the Base64 form of the SHA-1 digest.
  const DownloadCheck listed{static_cast<std::int64_t>(source.size()), eng::Base64Encode(eng::Sha1(source))};
  struct Case {
    const char* name;
    ContentRule rule;
    DownloadCheck check;
    const char* error;
  };
  // The last two rows keep the right digest and change only the length, 1000 or 9000 against the
  // real 6000, so the length must be checked as well. Both faults are reported as a hash mismatch.
  const Case cases[] = {
      {"wrong digest", {.corrupt = true}, listed, "hash mismatch"},
      {"captive portal", ContentRule::CaptivePortal(), listed, "hash mismatch"},
      {"longer than listed", {}, {1000, listed.hash}, "hash mismatch"},
      {"shorter than listed", {}, {9000, listed.hash}, "hash mismatch"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "config-117/Tables/T" + std::to_string(n++) + ".txt";
    Serve(path, source);
    server_.SetRule(path, c.rule);
    // An older copy is in place beforehand, to show that a rejected download leaves it as it was.
    WriteFile(Cached(path), "the older good copy");
    const Answer answer = Download(path, c.check);
    EXPECT_THAT(answer.error, HasSubstr(c.error));
    EXPECT_EQ(ReadFile(Cached(path)), "the older good copy");
    EXPECT_FALSE(TempExists(path)) << "bytes that are not the file are not kept for a resume";
  }
  server_.ClearRules();
  // The path of the first case again, now with the true bytes. The earlier rejection must not
  // stand in the way, and this time the older copy is replaced.
  const Answer again = Download("config-117/Tables/T0.txt", listed);
  EXPECT_EQ(again.error, "");
  EXPECT_TRUE(ReadFile(Cached("config-117/Tables/T0.txt")) == source);
}

TEST_F(ResmgrNativeTest, AnUnsafeDownloadPathFailsBeforeAnythingIsTouched) {
  eng::LogCapture log;
  // A step to the parent folder, an absolute path, the same kind of step written with backslashes,
  // and a path with a vertical bar.
  for (const std::string path : {"../escape.txt", "/etc/passwd-copy", "a\\..\\b.txt", "a|b.txt"}) {
    SCOPED_TRACE(path);
    const Answer answer = Download(path);
    EXPECT_THAT(answer.error, HasSubstr("unsafe path"));
  }
  // The cache is the vercache folder inside the persistent path, so this is where "../escape.txt"
  // would have ended up.
  EXPECT_FALSE(std::filesystem::exists(persistentPath() / "escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(persistentPath() / "escape.txt.temp"));
  // The path is refused before any request is sent, not when the file is about to be written.
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(ResmgrNativeTest, AFullDiskFailsTheDownloadAndShowsTheStorageToast) {
  const std::string path = "resources/Songs/1005.mp3";
  Serve(path, MakeBytes(300 * 1024, 17));
  std::filesystem::create_directories(Cached("resources/Songs"));
  // On Linux every write to /dev/full fails with "no space left on device", so the link makes the
  // temporary file behave as if the disk were full. Its folder has to exist before the link can be
  // made.
  std::filesystem::create_symlink("/dev/full", Cached(path + ".temp"));
  const Answer answer = Download(path);
  EXPECT_NE(answer.error, "");
  EXPECT_FALSE(std::filesystem::exists(Cached(path)));
  EXPECT_THAT(sinks_->toasts, ElementsAre("The phone is full of storage space"));
}

TEST_F(ResmgrNativeTest, SongDownloadsReportTheirStartAndTheirFailure) {
  Serve("resources/Songs/1001.mp3", MakeBytes(100));
  server_.SetRule("resources/Songs/2002.mp3", {.status = 404});
  Download("resources/Songs/1001.mp3");
  Download("resources/Songs/2002.mp3");
  Download("resources/Notes/3003.txt");
  // The number in each event comes from the file name. The note produces no event at all, because
  // only paths of songs are reported.
  EXPECT_THAT(sinks_->events, ElementsAre("song_load_request 1001", "song_load_request 2002",
                                          "song_load_fail 2002 HTTP/1.1 404 Not Found"));
}

TEST_F(ResmgrNativeTest, TheWatchdogRestartsAStalledRequestTwiceAndGivesUpAfterFifteenSeconds) {
  SetDelta(0.5f);
  Serve("held.txt", "never sent");
  // The server accepts the request and sends nothing, so no byte arrives that would keep the
  // watchdog away.
  server_.SetRule("held.txt", {.holdBeforeHeaders = true, .holdFor = std::chrono::milliseconds(4000)});
  Answer answer;
  double answeredAt = 0;
  kit()->LoadFromRemote(
      "held.txt", "",
      [&](KitRequest& request, const std::string& tag) {
        Into(answer)(request, tag);
        answeredAt = eng::Time::time();
      },
      nullptr, false);
  std::vector<double> starts;
  Vantrel::KitRequestPtr current;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // A restart puts a new request object in the queue's place for the same address, so a
        // changed pointer marks the moment of a new start.
        if (Vantrel::KitRequestPtr running = kit()->GetRunTask("held.txt"); running && running != current) {
          starts.push_back(eng::Time::time());
          current = running;
        }
        // The limit of 100 frames is 50 seconds of game time, well past the 15 expected. Settling
        // is off, as it would wait in real time on a transfer that is meant to hang.
        return answer.answered;
      },
      100, false));
  // The first start and two restarts.
  ASSERT_EQ(starts.size(), 3u);
  // One stall is five seconds of game time, counted once per frame although the pump runs twice.
  EXPECT_NEAR(starts[1] - starts[0], 5.0, 0.5 + 1e-6);
  // The tolerance grows by one frame, 0.5 s, for each stall, because a stall can only be noticed
  // at a frame. The tiny extra is for rounding.
  EXPECT_NEAR(starts[2] - starts[0], 10.0, 1.0 + 1e-6);
  EXPECT_NEAR(answeredAt - starts[0], 15.0, 1.5 + 1e-6);
  EXPECT_NE(answer.error, "");
  // The server learns of a restart a little later than the kit starts it, so its count is waited
  // for.
  EXPECT_TRUE(Settle([&] { return server_.CountRequests("held.txt") == 3; }));
  server_.ReleaseAll();
}

TEST_F(ResmgrNativeTest, ARequestThatReceivedBytesIsNotRestartedByTheWatchdog) {
  SetDelta(0.5f);
  Serve("slow.txt", MakeBytes(1000));
  server_.SetRule("slow.txt", {.holdAfterBytes = std::size_t{1}, .holdFor = std::chrono::milliseconds(4000)});
  Answer answer;
  kit()->LoadFromRemote("slow.txt", "", Into(answer), nullptr, false);
  // One frame starts the transfer. The wait that follows passes no game time, so the watchdog
  // cannot act before the first byte is in.
  Step(1);
  ASSERT_TRUE(Settle([&] {
    const Vantrel::KitRequestPtr running = kit()->GetRunTask("slow.txt");
    return running && running->hasReceivedBytes();
  }));
  // 120 frames of 0.5 s are 60 seconds, twelve times the stall limit, and still there is no second
  // request.
  Step(120);  // a minute of game time
  EXPECT_FALSE(answer.answered);
  EXPECT_EQ(server_.CountRequests("slow.txt"), 1);
  server_.ReleaseAll();
  ASSERT_TRUE(FramesUntil([&] { return answer.answered; }));
  EXPECT_EQ(answer.error, "");
}

TEST_F(ResmgrNativeTest, ATransferThatStallsMidBodyIsEndedByTheLowSpeedLimit) {
  SetDelta(0);  // no game time passes: only the HTTP layer's limit can end it
  // Set before the request is made and shorter than the server's hold of five seconds, so the
  // limit ends the transfer before the server goes on.
  kit()->httpOptions.lowSpeedTime = std::chrono::seconds(1);
  const std::string path = "resources/Notes/stall.txt";
  Serve(path, MakeBytes(50000));
  // One byte: curl averages the speed over a few seconds, and a larger burst would hide the stall.
  server_.SetRule(path, {.holdAfterBytes = std::size_t{1}, .holdFor = std::chrono::milliseconds(5000)});
  Answer answer;
  kit()->LoadFromRemote(path, "", Into(answer), nullptr, true);
  // A limit in real time, because the game clock stands still here and the transfer is timed by
  // the HTTP layer.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!answer.answered && std::chrono::steady_clock::now() < end) {
    Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(answer.answered);
  EXPECT_NE(answer.error, "");
  EXPECT_FALSE(std::filesystem::exists(Cached(path)));
  server_.ReleaseAll();
}

TEST_F(ResmgrNativeTest, ClearTaskDropsQueuedRequestsAndRunningDownloadsButNotFileReads) {
  eng::DestroyImmediate(eng::Engine::Find("Pump"));
  Ship("a.txt", "first shipped");
  Ship("b.txt", "second shipped");
  const std::string song = "resources/Songs/1006.mp3";
  const std::string source = MakeBytes(100000, 21);
  Serve(song, source);
  server_.SetRule(song, {.holdAfterBytes = std::size_t{30000}, .holdFor = std::chrono::milliseconds(4000)});
  Answer fileA, fileB, download, queued;
  kit()->LoadFromStreamingAssets("a.txt", "", Into(fileA));
  kit()->LoadFromStreamingAssets("b.txt", "", Into(fileB));
  kit()->LoadFromRemote(song, "", Into(download), nullptr, true);
  // The three share one Answer: if a single one of them were answered, the check below would fail.
  for (int i = 0; i < 3; ++i)
    kit()->LoadFromRemote("q" + std::to_string(i) + ".txt", "", Into(queued), nullptr, false);
  // Room for exactly the two file reads and the song, so the three q requests stay in the queue.
  kit()->taskMaxCount = 3;
  kit()->Update();
  EXPECT_TRUE(fileA.answered);
  EXPECT_FALSE(fileB.answered) << "one answer per pump call";
  ASSERT_TRUE(Settle([&] {
    // Cancelling only after these bytes have come in makes sure there is something to resume
    // later.
    const Vantrel::KitRequestPtr running = kit()->GetRunTask("1006");
    return running && running->http()->BytesReceived() >= 30000;
  }));

  kit()->ClearTask();
  EXPECT_EQ(kit()->taskCount(), 0);
  // The one left is the read of b.txt, which had no answer yet when the tasks were cleared.
  EXPECT_EQ(kit()->runnerCount(), 1);
  // More calls than there are requests, so a wrongly kept download or queued request would have
  // its chance to answer.
  for (int i = 0; i < 5; ++i) kit()->Update();
  EXPECT_EQ(fileB.text, "second shipped");
  EXPECT_FALSE(download.answered);
  EXPECT_FALSE(queued.answered);
  server_.ReleaseAll();

  // Download runs on frames, so a pump is needed again.
  BootPump();
  // Clearing the tasks stops the download but leaves its temporary file, and the new request goes
  // on from that size.
  const std::size_t kept = ReadFile(Cached(song + ".temp")).size();
  const Answer resumed = Download(song);
  EXPECT_EQ(LastRange(), "bytes=" + std::to_string(kept) + "-");
  EXPECT_EQ(resumed.error, "");
  EXPECT_TRUE(ReadFile(Cached(song)) == source);
  EXPECT_FALSE(download.answered) << "a cancelled request is never answered";
}

TEST_F(ResmgrNativeTest, ServerAddressesAreLowerCasedOnlyWithoutAnExtensionAndEncodedPerSegment) {
  kit()->remoteurl = "https://cdn.test/v1/{0}";
  // The slashes between segments stay as they are while the names are encoded. An unencoded # or ?
  // would end the path early, and a bare % would be read as the start of an escape.
  const std::pair<const char*, const char*> cases[] = {
      {"Config-117/Foo", "https://cdn.test/v1/config-117/foo"},
      {"resources/Notes/A.txt", "https://cdn.test/v1/resources/Notes/A.txt"},
      {"allver-117.ver.txt", "https://cdn.test/v1/allver-117.ver.txt"},
      {"resources/Notes/My Song#2.txt", "https://cdn.test/v1/resources/Notes/My%20Song%232.txt"},
      {"resources/Notes/100%?.txt", "https://cdn.test/v1/resources/Notes/100%25%3F.txt"},
  };
  for (const auto& [path, address] : cases) EXPECT_EQ(kit()->RemoteAddress(path), address) << path;
}

TEST_F(ResmgrNativeTest, WaitForTaskFinishRunsOnceAtTheNextIdlePumpCall) {
  eng::DestroyImmediate(eng::Engine::Find("Pump"));
  int calls = 0;
  // Even with an empty queue the callback waits for the pump and does not run inside this call.
  kit()->WaitForTaskFinish([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  kit()->Update();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(kit()->taskFinished);
  // The callback is dropped once it has run, so a second idle call leaves the count at 1.
  kit()->Update();
  EXPECT_EQ(calls, 1);

  Ship("x.txt", "x");
  kit()->LoadFromStreamingAssets("x.txt", "", [](KitRequest&, const std::string&) {});
  kit()->WaitForTaskFinish([&] { ++calls; });
  kit()->Update();  // hands x back, and then finds the queue idle
  // Only one more, for the second registration: the callback waited for the request to be handed
  // back, and that happened within the same call.
  EXPECT_EQ(calls, 2);
}

TEST_F(ResmgrNativeTest, AFailingCallbackIsLoggedAndTheQueueGoesOn) {
  Ship("x.txt", "x");
  Ship("y.txt", "y");
  eng::LogCapture log;
  Answer y;
  // Requested first, so its exception is thrown while y is still waiting for its answer.
  kit()->LoadFromStreamingAssets(
      "x.txt", "", [](KitRequest&, const std::string&) { throw std::runtime_error("parser broke"); });
  kit()->LoadFromStreamingAssets("y.txt", "", Into(y));
  ASSERT_TRUE(FramesUntil([&] { return y.answered; }));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "parser broke"));
  // The request whose callback threw has given its slot back too. Otherwise each such failure
  // would take one of the five for good.
  EXPECT_EQ(kit()->runnerCount(), 0);
}

}  // namespace
}  // namespace quor::test

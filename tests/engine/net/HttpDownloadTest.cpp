// Downloads to a file through HttpClient, resuming included.
#include <gmock/gmock.h>

#include "NetFixture.h"
#include "engine/net/Digest.h"

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// The content is 262161 bytes, an odd size that fills no whole number of even-sized blocks, so the
// last short piece of a transfer is covered too.
class HttpDownloadTest : public NetTest {
 protected:
  const std::string content_bytes_ = MakeBytes(256 * 1024 + 17);
  const std::string path_ = "resources/Songs/1002.mp3";
  std::string url_;

  // The base SetUp has to come first, because it starts the server that Publish then asks for the
  // address.
  void SetUp() override {
    NetTest::SetUp();
    url_ = Publish(path_, content_bytes_);
  }
  HttpRequestHandle Resume(const std::string& target) { return client_.Download(url_, target, true); }
  // A "?" means that no request has reached the server, which keeps that case apart from "", a
  // request that asked for no range.
  std::string LastRange() const { return server_.Requests().empty() ? "?" : server_.Requests().back().range; }
};

TEST_F(HttpDownloadTest, FreshDownloadReplacesTheFileAndCreatesItsFolders) {
  const std::string target = Target("vercache/resources/Songs/1002.mp3");
  // The old file is twice as long and made from another seed, so a tail left over from it or an
  // append to it would show in the comparison.
  WriteFile(target, MakeBytes(content_bytes_.size() * 2, 9));
  const HttpRequestHandle request = client_.Download(url_, target, false);
  ASSERT_TRUE(Finish(request));
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->FilePath(), target);
  EXPECT_TRUE(ReadFile(target) == content_bytes_);
  EXPECT_EQ(request->Body(), "") << "a download keeps its body on disk only";
  EXPECT_EQ(LastRange(), "");
}

// Each resume must ask for the bytes from the kept size onward and append just those. With forty
// percent kept, 262161 * 2 / 5 gives 104864, so the range is "bytes=104864-", 157297 bytes arrive
// and ResumedFrom says 104864.
TEST_F(HttpDownloadTest, ResumeAsksForTheRestAndAppendsIt) {
  struct Case {
    const char* name;
    std::optional<std::size_t> kept;  // nullopt: no file yet
  };
  const Case cases[] = {
      {"no file yet", std::nullopt},
      {"empty file", 0},
      {"a few bytes", 3},
      {"forty percent", content_bytes_.size() * 2 / 5},
      {"all but the last byte", content_bytes_.size() - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = Target(std::string(c.name) + ".temp");
    // A missing file counts as zero kept bytes, just like an empty one. Both still ask for
    // "bytes=0-" and so expect 206, not 200.
    const std::size_t kept = c.kept.value_or(0);
    if (c.kept) WriteFile(target, content_bytes_.substr(0, kept));
    const HttpRequestHandle request = Resume(target);
    ASSERT_TRUE(Finish(request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(LastRange(), "bytes=" + std::to_string(kept) + "-");
    EXPECT_EQ(request->ResponseCode(), 206);
    EXPECT_EQ(request->ResumedFrom(), kept);
    EXPECT_EQ(request->BytesReceived(), content_bytes_.size() - kept);
    EXPECT_TRUE(ReadFile(target) == content_bytes_);
  }
}

TEST_F(HttpDownloadTest, ResumedProgressCountsTheKeptBytes) {
  const std::size_t kept = content_bytes_.size() / 4;
  const std::string target = Target("quarter.temp");
  WriteFile(target, content_bytes_.substr(0, kept));
  // The server holds the answer after 65540 body bytes, a quarter of the content. That gives the
  // test a steady moment to read the progress, which would otherwise race with the transfer.
  server_.SetRule(path_, ContentRule{.holdAfterBytes = kept});
  const HttpRequestHandle request = Resume(target);
  ASSERT_TRUE(PumpUntil([&] { return request->BytesReceived() == kept; }));
  // The sum is 2 * 65540 / 262161, just under a half. Counting the received bytes alone would give
  // a quarter.
  EXPECT_FLOAT_EQ(request->Progress(), 2.0f * kept / content_bytes_.size()) << "kept plus received over all";
  // The hold has to be lifted before Finish, or the request would stay unfinished until the pump
  // guard runs out.
  server_.Release(path_);
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->Progress(), 1.0f);
  EXPECT_TRUE(ReadFile(target) == content_bytes_);
}

TEST_F(HttpDownloadTest, AWholeBodyAnswerToARangeStartsTheFileOver) {
  const std::string target = Target("ignored.temp");
  // Not a prefix of the content: appending anything to it could never give the right file.
  WriteFile(target, MakeBytes(5000, 7));
  // The server now answers 200 with the whole content although a range was asked for. The client
  // has to drop the 5000 kept bytes and write from the start, and ResumedFrom falls back to 0 to
  // say so.
  server_.SetRule(path_, ContentRule{.ignoreRange = true});
  const HttpRequestHandle request = Resume(target);
  ASSERT_TRUE(Finish(request));
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(LastRange(), "bytes=5000-");
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->ResumedFrom(), 0u);
  EXPECT_TRUE(ReadFile(target) == content_bytes_);
}

// A failed resume must cost nothing: the body of an error answer may not reach the partial file,
// and the bytes already there stay for a later try.
TEST_F(HttpDownloadTest, ErrorAnswersLeaveThePartialFileAsItWas) {
  struct Case {
    const char* name;
    std::string kept;
    std::optional<ContentRule> rule;
    long code;
  };
  // With the whole content kept, the request starts at byte 262161 while the last byte is number
  // 262160, so the server has nothing to send and answers 416. The other two cases force their
  // status by a rule.
  const Case cases[] = {
      {"range at the end", content_bytes_, std::nullopt, 416},
      {"range past the end", content_bytes_ + "tail", std::nullopt, 416},
      {"server error", content_bytes_.substr(0, 1000), ContentRule{.status = 500}, 500},
      {"not found", content_bytes_.substr(0, 1000), ContentRule{.status = 404}, 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rules stay on the server from one case to the next, so each case starts without them and
    // sets its own if it has one.
    server_.ClearRules();
    if (c.rule) server_.SetRule(path_, *c.rule);
    const std::string target = Target("error.temp");
    WriteFile(target, c.kept);
    const HttpRequestHandle request = Resume(target);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), HttpResult::HttpError);
    EXPECT_EQ(request->ResponseCode(), c.code);
    EXPECT_THAT(request->Error(), HasSubstr(std::to_string(c.code)));
    EXPECT_TRUE(ReadFile(target) == c.kept);
  }
}

TEST_F(HttpDownloadTest, CutDownloadResumesToTheIdenticalFile) {
  const std::string target = Target("cut.temp");
  // There is no file yet, so this first request starts at byte 0, and the server closes the
  // connection after 70000 bytes of the body.
  server_.SetRule(path_, ContentRule{.closeAfterBytes = 70000});
  const HttpRequestHandle cut = Resume(target);
  ASSERT_TRUE(Finish(cut));
  // Finish returning true only means that the request is done. The cut shows in the result, and
  // the bytes that did arrive must be on disk, since the next resume starts from the file's size.
  EXPECT_EQ(cut->Result(), HttpResult::TransferError);
  EXPECT_EQ(std::filesystem::file_size(target), 70000u);

  // Without this the second request would be cut as well. It has 192161 bytes left to fetch.
  server_.ClearRules();
  const HttpRequestHandle resumed = Resume(target);
  ASSERT_TRUE(Finish(resumed));
  ASSERT_TRUE(resumed->Succeeded()) << resumed->Error();
  EXPECT_EQ(resumed->ResumedFrom(), 70000u);
  EXPECT_EQ(Sha1HexOfFile(target), Sha1Hex(content_bytes_));
}

// The digest comes from the bytes as they were written: the whole file, kept bytes included, also when
// a server ignores the range and the file starts over, or a cut download is resumed.
TEST_F(HttpDownloadTest, TheDigestIsTakenWhileTheFileIsWritten) {
  struct Case {
    const char* name;
    std::size_t kept;     // bytes in the file before the request
    bool resume;
    bool ignoreRange;
  };
  const Case cases[] = {
      {"a fresh download over an old file", 1000, false, false},
      {"a resume from nothing", 0, true, false},
      {"a resume of forty percent", content_bytes_.size() * 2 / 5, true, false},
      {"a resume the server answers whole", 5000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetRule(path_, ContentRule{.ignoreRange = c.ignoreRange});
    const std::string target = Target(std::string(c.name) + ".temp");
    // Resuming cases start from a true prefix of the content. In the last one, a digest that kept
    // the 5000 old bytes when the file started over would count them twice and differ.
    WriteFile(target, c.resume ? content_bytes_.substr(0, c.kept) : MakeBytes(c.kept, 5));
    const HttpRequestHandle request = client_.Download(url_, target, c.resume);
    ASSERT_TRUE(Finish(request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    ASSERT_TRUE(request->FileDigest());
    EXPECT_EQ(*request->FileDigest(), Sha1(content_bytes_));
  }
  // A file of several batches for the hashing thread, resumed past its first batch.
  const std::string large = MakeBytes(5 * 1024 * 1024 + 3, 7);
  const std::string largeUrl = Publish("resources/Songs/large.mp3", large);
  const std::string target = Target("large.temp");
  // The kept part is 2097153 bytes of 5242883, so the digest has to join old bytes read from disk
  // with 3145730 new ones.
  WriteFile(target, large.substr(0, 2 * 1024 * 1024 + 1));
  const HttpRequestHandle resumed = client_.Download(largeUrl, target, true);
  ASSERT_TRUE(Finish(resumed));
  ASSERT_TRUE(resumed->Succeeded()) << resumed->Error();
  ASSERT_TRUE(resumed->FileDigest());
  EXPECT_EQ(*resumed->FileDigest(), Sha1(large));

  // A memory target has no file and no file digest.
  const HttpRequestHandle memory = client_.Get(url_);
  ASSERT_TRUE(Finish(memory));
  EXPECT_FALSE(memory->FileDigest());
}

TEST_F(HttpDownloadTest, UnwritableTargetFailsAtOnce) {
  // A plain file now has the name that the target needs for its folder, so the folder can't be
  // made.
  WriteFile(Target("blocker"), "a file where a folder should be");
  const HttpRequestHandle request = Resume(Target("blocker/song.temp"));
  // Nothing has been pumped yet: the request must come back from Download already done, and the
  // server must never hear of it.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), HttpResult::FileError);
  EXPECT_THAT(request->Error(), HasSubstr("blocker"));
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
}  // namespace eng::test

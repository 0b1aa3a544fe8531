// Loading files by group: which copy each state reads, downloads of missing copies, and the
// answers of failed loads.
#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/kernel/Log.h"
#include "engine/net/Digest.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Vantrel::ResInfoPtr;

// A load can end with text, with an empty text or with none, and the tests tell these apart. The
// separate flag is needed because none is also the initial value.
struct TextAnswer {
  bool answered = false;
  std::optional<std::string> text;
  std::string tag;
};

// Tells the kit that a preview of song 1001 is being prepared, which the test of reported song
// loads needs.
struct PreviewFacts : Vantrel::IKitRunFacts {
  bool IsPreparingPreview() const override { return true; }
  int LoadingSongId() const override { return 1001; }
};

class GroupLoadsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    BootPump();
    // Shipped before InitLocal(), so that the local version lists all three files and Entry()
    // finds them in every test.
    ShipContent({{"Notes/local.txt", "shipped notes"},
                 {"Notes/gone.txt", "about to vanish"},
                 {"Notes/cached.txt", "old"}},
                5);
    local_ = InitLocal();
  }
  // The callback writes through a reference, so the answer must outlive the request. LoadText()
  // can use a local because it runs frames until the answer is in.
  Vantrel::TextCallback Into(TextAnswer& answer) {
    return [&answer](std::optional<std::string> text, const std::string& tag) {
      answer.answered = true;
      answer.text = std::move(text);
      answer.tag = tag;
    };
  }
  TextAnswer LoadText(const std::string& path, const std::string& group = "resources") {
    TextAnswer answer;
    kit()->LoadAssetTextAsync(group, path, "caller", Into(answer), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return answer.answered; })) << path;
    return answer;
  }
  ResInfoPtr Entry(const std::string& path) const { return kit()->GetResInfo("resources", path); }
  // A file on the server, and its entry marked as the server's list would mark it.
  void ServeListed(const std::string& path, const std::string& bytes) {
    Serve("resources/" + path, bytes);
    const ResInfoPtr entry = Entry(path);
    ASSERT_TRUE(entry);
    // The list holds the Base64 form of the SHA-1 digest, and a download is compared with it.
    // Digest and size must therefore come from the very bytes that are served.
    entry->hash = eng::Base64Encode(eng::Sha1(bytes));
    entry->size = static_cast<int>(bytes.size());
    entry->state = Vantrel::ResState_UseRemote;
    entry->needupdate = true;
  }
  std::string CacheList() const { return ReadFile(Cached("resources.ver.txt")); }
  // Downloads a file of the resources group; the error it was answered with.
  std::optional<std::string> DownloadNow(const std::string& path) {
    // The outer optional says whether the callback ran, the inner one holds its error. Success
    // thus returns nullopt, while a callback that did not run returns the text "not answered". The
    // shared pointer is captured by value, so a late callback still writes to live memory.
    auto answer = std::make_shared<std::optional<std::optional<std::string>>>();
    kit()->Download(
        "resources", path, [answer](const ResInfoPtr&, const std::optional<std::string>& e) { *answer = e; },
        nullptr);
    EXPECT_TRUE(FramesUntil([answer] { return answer->has_value(); })) << path;
    return answer->value_or("not answered");
  }

  std::shared_ptr<Vantrel::LocalVersion> local_;
};

TEST_F(GroupLoadsTest, EachStateReadsItsCopy) {
  // The cached text differs from the shipped "old", so the answer shows which of the two copies
  // was read.
  WriteFile(Cached("resources/Notes/cached.txt"), "cached copy");
  Entry("Notes/cached.txt")->state = Vantrel::ResState_UseDownloaded;
  ServeListed("Notes/gone.txt", "server copy");

  EXPECT_EQ(LoadText("Notes/local.txt").text, "shipped notes");
  EXPECT_EQ(LoadText("Notes/cached.txt").text, "cached copy");
  const TextAnswer remote = LoadText("Notes/gone.txt");
  EXPECT_EQ(remote.text, "server copy");
  EXPECT_EQ(remote.tag, "caller");
  EXPECT_EQ(ReadFile(Cached("resources/Notes/gone.txt")), "server copy");
  EXPECT_EQ(Entry("Notes/gone.txt")->state, Vantrel::ResState_UseDownloaded);
  EXPECT_FALSE(Entry("Notes/gone.txt")->needupdate);
  // A saved row holds path, digest, size and state, divided by bars; "server copy" has 11 bytes.
  EXPECT_THAT(CacheList(),
              HasSubstr("Notes/gone.txt|" + eng::Base64Encode(eng::Sha1("server copy")) + "|11|2\n"));
  // Three loads lead to a single request, the one for the file marked as remote.
  EXPECT_EQ(server_.CountRequests("resources/Notes/gone.txt"), 1);
  EXPECT_EQ(server_.Requests().size(), 1u) << "shipped and cached copies are read from disk";
}

TEST_F(GroupLoadsTest, APathTheGroupDoesNotListIsAddedDownloadedAndSaved) {
  Serve("resources/Notes/new.txt", "abc");
  // Read before the load, because asking for an unlisted path adds an entry to the group and
  // raises the count, which is also saved to vercache.ver.txt.
  const int countBefore = kit()->GetVerInfo("resources")->groupfilecount;
  const TextAnswer answer = LoadText("Notes/new.txt");
  EXPECT_EQ(answer.text, "abc");
  EXPECT_EQ(kit()->GetVerInfo("resources")->groupfilecount, countBefore + 1);
  const ResInfoPtr entry = Entry("Notes/new.txt");
  ASSERT_TRUE(entry);
  // The digest of "abc": an entry made on demand takes the body's.
  EXPECT_EQ(entry->hash, "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  EXPECT_EQ(entry->size, 3);
  EXPECT_THAT(CacheList(), HasSubstr("Notes/new.txt|qZk+NkcGgWq6PiVxeFDCbJzQ2J0=|3|2\n"));
  EXPECT_THAT(ReadFile(Cached("vercache.ver.txt")), HasSubstr("|" + std::to_string(countBefore + 1) + "\n"));
}

TEST_F(GroupLoadsTest, AnUnknownGroupIsAnsweredBeforeTheCallReturns) {
  TextAnswer answer;
  kit()->LoadAssetTextAsync("nope", "Notes/local.txt", "caller", Into(answer), nullptr);
  // No frame has run yet, so the callback must have been called inside the load itself, with the
  // caller's tag and no task queued.
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.text, std::nullopt);
  EXPECT_EQ(answer.tag, "caller");
  EXPECT_EQ(kit()->taskCount(), 0);
}

TEST_F(GroupLoadsTest, AMissingShippedCopyAnswersEmptyAndIsDownloadedByTheNextLoad) {
  // Removed only after the local version was built, so the entry still claims a shipped copy that
  // is no longer there.
  std::filesystem::remove(Shipped("Notes/gone.txt"));
  eng::LogCapture quiet;
  // This load answers an empty text, not none, and only turns the entry to UseRemote; the download
  // is left to the next load.
  EXPECT_EQ(LoadText("Notes/gone.txt").text, "");
  EXPECT_EQ(Entry("Notes/gone.txt")->state, Vantrel::ResState_UseRemote);
  EXPECT_TRUE(Entry("Notes/gone.txt")->needupdate) << "so the mark survives a restart";
  EXPECT_THAT(CacheList(), HasSubstr("Notes/gone.txt|"));
  EXPECT_THAT(CacheList(), HasSubstr("|19\n"));

  // The served bytes equal the shipped ones, as the digest in the list has not changed and the
  // download must match it.
  ServeContent({{"Notes/gone.txt", "about to vanish"}}, 5);
  EXPECT_EQ(LoadText("Notes/gone.txt").text, "about to vanish");
  EXPECT_EQ(server_.CountRequests("resources/Notes/gone.txt"), 1);
}

TEST_F(GroupLoadsTest, AFailedDownloadAnswersNoneAndLeavesTheFileMarked) {
  eng::LogCapture quiet;
  const TextAnswer missing = LoadText("Notes/missing.txt");
  EXPECT_TRUE(missing.answered);
  EXPECT_EQ(missing.text, std::nullopt);
  EXPECT_EQ(Entry("Notes/missing.txt")->state, Vantrel::ResState_UseRemote);
  EXPECT_TRUE(Entry("Notes/missing.txt")->needupdate);
  // The entry was made on demand and nothing arrived, so the saved row has an empty digest and
  // size 0. It is saved all the same, which keeps the mark.
  EXPECT_THAT(CacheList(), HasSubstr("Notes/missing.txt||0|19\n"));

  // A listed file whose download fails is a failure too, not an empty text.
  ServeListed("Notes/gone.txt", "server copy");
  server_.SetRule("resources/Notes/gone.txt", {.status = 500});
  EXPECT_EQ(LoadText("Notes/gone.txt").text, std::nullopt);
  EXPECT_TRUE(Entry("Notes/gone.txt")->needupdate);
}

TEST_F(GroupLoadsTest, ADownloadThatDoesNotMatchTheListIsNotKeptAndIsFetchedAgain) {
  ServeListed("Notes/gone.txt", "server copy");
  // The body now differs from the listed digest. The file must not reach the cache, and the entry
  // must keep both its digest and its mark, or the next load could not fetch and check it again.
  server_.SetRule("resources/Notes/gone.txt", {.corrupt = true});
  eng::LogCapture quiet;
  const std::optional<std::string> error = DownloadNow("Notes/gone.txt");
  ASSERT_TRUE(error);
  EXPECT_THAT(*error, HasSubstr("hash mismatch"));
  EXPECT_FALSE(std::filesystem::exists(Cached("resources/Notes/gone.txt")));
  EXPECT_EQ(Entry("Notes/gone.txt")->state, Vantrel::ResState_UseRemote);
  EXPECT_TRUE(Entry("Notes/gone.txt")->needupdate);
  EXPECT_EQ(Entry("Notes/gone.txt")->hash, eng::Base64Encode(eng::Sha1("server copy")))
      << "the listed digest stays";

  // With the rule gone the same request succeeds, which shows that the failed attempt did not
  // block later ones.
  server_.ClearRules();
  EXPECT_EQ(LoadText("Notes/gone.txt").text, "server copy");
}

TEST_F(GroupLoadsTest, AnEmptyDownloadIsNotRecorded) {
  // An empty file cannot satisfy "bytes=0-": the server answers 416, and nothing is recorded.
  Serve("resources/Notes/empty.txt", "");
  ASSERT_TRUE(DownloadNow("Notes/empty.txt"));
  EXPECT_EQ(Entry("Notes/empty.txt")->state, Vantrel::ResState_UseRemote);
  EXPECT_TRUE(Entry("Notes/empty.txt")->needupdate);
  EXPECT_FALSE(std::filesystem::exists(Cached("resources/Notes/empty.txt")));
}

TEST_F(GroupLoadsTest, AnUnsafeDownloadPathIsRefusedAtOnce) {
  eng::LogCapture log;
  // One path climbs out of the folder, one contains the bar that divides the fields of a saved
  // row, and one is absolute.
  for (const char* path : {"../../escape.txt", "Notes/a|b.txt", "/abs.txt"}) {
    bool answered = false;
    // Starts out non-null, so the later check proves that the callback really passed a null entry.
    ResInfoPtr entry = std::make_shared<Vantrel::ResInfo>("x", "x", "", 0);
    std::optional<std::string> error;
    kit()->Download(
        "resources", path,
        [&](const ResInfoPtr& e, const std::optional<std::string>& err) {
          answered = true;
          entry = e;
          error = err;
        },
        nullptr);
    EXPECT_TRUE(answered) << path;
    EXPECT_EQ(entry, nullptr);
    EXPECT_TRUE(error);
    EXPECT_FALSE(kit()->CheckResInfoExist("resources", path));
  }
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "unsafe path"), 3);
  EXPECT_EQ(kit()->taskCount(), 0);
  EXPECT_THAT(CacheList(), Not(HasSubstr("escape")));
}

TEST_F(GroupLoadsTest, ABuiltInSongClipAnswersAtOnceWithAnEmptyTag) {
  Ship("Resources/Music/Songs/x.wav", MakeWav());
  std::shared_ptr<eng::AudioClip> clip;
  // Preset so that an empty tag can only have come from the callback. The request names an .mp3,
  // yet the built-in .wav of the same base name answers it, without a task or a list entry.
  std::string tag = "unset";
  kit()->LoadAssetAudioAsync(
      "resources", "Songs/x.mp3", "caller",
      [&](std::shared_ptr<eng::AudioClip> c, const std::string& t) {
        clip = std::move(c);
        tag = t;
      },
      nullptr);
  ASSERT_TRUE(clip);
  EXPECT_EQ(tag, "");
  EXPECT_EQ(kit()->taskCount(), 0);
  EXPECT_FALSE(kit()->CheckResInfoExist("resources", "Songs/x.mp3"));
}

TEST_F(GroupLoadsTest, ASongDownloadedForAPreviewIsReadAsAClipAndReported) {
  kit()->sinks.runFacts = std::make_shared<PreviewFacts>();
  // The body is WAV data under an .mp3 name and is still read as a clip; its 4000 samples identify
  // it.
  Serve("resources/Songs/1001.mp3", MakeWav(4000));
  std::shared_ptr<eng::AudioClip> clip;
  std::string tag;
  bool answered = false;
  kit()->LoadAssetAudioAsync(
      "resources", "Songs/1001.mp3", "caller",
      [&](std::shared_ptr<eng::AudioClip> c, const std::string& t) {
        answered = true;
        clip = std::move(c);
        tag = t;
      },
      nullptr);
  ASSERT_TRUE(FramesUntil([&] { return answered; }));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 4000);
  // The tag is the file's path here, not the "caller" that was passed in, unlike in the text loads
  // above.
  EXPECT_EQ(tag, "Songs/1001.mp3");
  EXPECT_THAT(sinks_->events, ElementsAre("song_load_request 1001", "song_load_success 1001"));
}

TEST_F(GroupLoadsTest, MarkedFilesAreListedInOrderWithoutThumbnailCaches) {
  for (const char* path : {"Notes/local.txt", "Notes/Thumbs.db", "Notes/thumbs.db", "Notes/cached.txt"}) {
    // Requesting a download marks the entry at once, and ClearTask() then drops the work but
    // leaves the marks. Of the four files, both thumbnail caches are filtered out whatever their
    // case, and cached.txt has its mark removed, so only local.txt remains.
    kit()->Download("resources", path, nullptr, nullptr);
  }
  kit()->ClearTask();
  Entry("Notes/cached.txt")->needupdate = false;
  std::vector<std::string> names;
  eng::LogCapture log;
  // The unknown group xx only causes a warning; the files of the other group are still listed.
  for (const ResInfoPtr& entry : kit()->GetNeedDownloadRes({"resources", "xx"})) names.push_back(entry->name);
  EXPECT_THAT(names, ElementsAre("Notes/local.txt"));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Warning, "指定的Group:xx 不存在于版本库中"));
}

TEST_F(GroupLoadsTest, LoadsWithoutDownloadAnswerOnlyFilesWithACopy) {
  TextAnswer local, remote;
  kit()->LoadTextAsset("resources", "Notes/local.txt", "", Into(local));
  kit()->LoadTextAsset("resources", "Notes/none.txt", "t", Into(remote));
  // The file without a copy is answered with an empty text before any frame runs, and no download
  // is started. The local file is read over the following frames.
  EXPECT_TRUE(remote.answered);
  EXPECT_EQ(remote.text, "");
  ASSERT_TRUE(FramesUntil([&] { return local.answered; }));
  EXPECT_EQ(local.text, "shipped notes");
  EXPECT_EQ(local.tag, "resources/Notes/local.txt") << "an empty tag becomes group and path";
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
}  // namespace quor::test

// The game-side loader: path normalisation, the configuration load, texts and clips kept once
// loaded, failures not kept, and built-in resources by kind.
#include "reskit/ResourceManager.h"

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "tests/reskit/StartupFixture.h"

namespace quor::test {
namespace {

// Every test starts from version 5 shipped and already read into the kit's local state, so a load
// finds its entry or goes to the server. The two helpers turn a load with a callback into a plain
// call by running frames until the callback has answered.
class ResourceManagerTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ShipVersion5();
    BootScene("Loader", [] {});
    loader_ = ResourceManager::Instance();
    // Comes after ShipVersion5 because it reads the shipped lists; content shipped later would not
    // be in the state it builds.
    InitLocal();
  }
  std::optional<std::string> LoadTextNow(const std::string& file) {
    // Kept apart from the text, because a failed load also answers, with nullopt. Only a callback
    // that does not come within the frame limit fails the expectation.
    bool answered = false;
    std::optional<std::string> text;
    loader_->LoadText(file, [&](std::optional<std::string> t) {
      answered = true;
      text = std::move(t);
    });
    EXPECT_TRUE(FramesUntil([&] { return answered; })) << file;
    return text;
  }
  std::shared_ptr<eng::AudioClip> LoadAudioNow(const std::string& file) {
    // A null clip is a valid answer for a failed load, so the flag, not the clip, ends the wait.
    bool answered = false;
    std::shared_ptr<eng::AudioClip> clip;
    loader_->LoadAudio(
        file,
        [&](std::shared_ptr<eng::AudioClip> c) {
          answered = true;
          clip = std::move(c);
        },
        nullptr);
    EXPECT_TRUE(FramesUntil([&] { return answered; })) << file;
    return clip;
  }

  ResourceManager* loader_ = nullptr;
};

TEST_F(ResourceManagerTest, TextPathsGetTheirExtensionAndShareOneStoredText) {
  Serve("resources/Notes/b.txt", "notes b");
  EXPECT_EQ(LoadTextNow("Notes/b"), "notes b");
  EXPECT_EQ(LoadTextNow("Notes/b.txt"), "notes b");
  // Both spellings lead to one file: the first call adds ".txt" and downloads it, the second finds
  // the stored text and sends no request.
  EXPECT_EQ(server_.CountRequests("resources/Notes/b.txt"), 1);
  EXPECT_EQ(loader_->LoadText("Notes/b"), "notes b");
  EXPECT_EQ(loader_->LoadText("Notes/never"), std::nullopt) << "the synchronous form never loads";
}

TEST_F(ResourceManagerTest, AnEmptyOrFailedNotesTextIsNotKeptAndTheNextRequestTriesAgain) {
  eng::LogCapture quiet;
  server_.SetRule("resources/Notes/late.txt", {.status = 503});
  EXPECT_EQ(LoadTextNow("Notes/late"), std::nullopt);
  EXPECT_FALSE(loader_->LoadText("Notes/late"));
  server_.ClearRules();
  Serve("resources/Notes/late.txt", "arrived");
  EXPECT_EQ(LoadTextNow("Notes/late"), "arrived");
  // One request met the 503 and one brought the text, so the failure left nothing stored that
  // would answer the second call.
  EXPECT_EQ(server_.CountRequests("resources/Notes/late.txt"), 2);

  // Removed after SetUp has read the lists, so the state in memory was built while the file was
  // still there.
  std::filesystem::remove(Shipped("Notes/a.txt"));
  EXPECT_EQ(LoadTextNow("Notes/a"), std::nullopt) << "an empty text is a failed load";
  EXPECT_FALSE(loader_->LoadText("Notes/a"));
}

TEST_F(ResourceManagerTest, OnlyTheLaterOfTwoRequestsForALoadingTextIsAnswered) {
  Serve("resources/Notes/twice.txt", "once");
  std::vector<std::string> answers;
  // No frame runs between the two calls, so the second arrives while the first is still loading
  // and its callback takes the place of the first.
  loader_->LoadText("Notes/twice",
                    [&](std::optional<std::string> t) { answers.push_back("first " + t.value_or("-")); });
  loader_->LoadText("Notes/twice",
                    [&](std::optional<std::string> t) { answers.push_back("second " + t.value_or("-")); });
  ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
  // A few more frames give the replaced callback time to show up, should it still be called late.
  Step(3);
  EXPECT_THAT(answers, ::testing::ElementsAre("second once"));
}

TEST_F(ResourceManagerTest, ABareSongIdIsTheSongsFileAndAStoredClipIsAnsweredAtOnce) {
  // The bytes are WAV under an .mp3 name, and the load must still give a clip.
  Serve("resources/Songs/1001.mp3", MakeWav());
  const std::shared_ptr<eng::AudioClip> clip = LoadAudioNow("1001");
  ASSERT_TRUE(clip);
  EXPECT_EQ(server_.CountRequests("resources/Songs/1001.mp3"), 1);
  // Both names are reduced to the same stored clip: a bare "1001" stands for "Songs/1001.mp3" in
  // the resources group.
  EXPECT_TRUE(loader_->IsLoaded("1001"));
  EXPECT_TRUE(loader_->IsLoaded("Songs/1001.mp3"));
  std::shared_ptr<eng::AudioClip> again;
  loader_->LoadAudio(
      "Songs/1001.mp3", [&](std::shared_ptr<eng::AudioClip> c) { again = std::move(c); }, nullptr);
  // No frame has run since the call, so the callback must have been called from inside LoadAudio.
  EXPECT_EQ(again, clip) << "answered inside the call, with the same clip";

  eng::LogCapture quiet;
  // Nothing is served under this id, so the answer is a null clip and the id does not count as
  // loaded afterwards.
  EXPECT_EQ(LoadAudioNow("2002"), nullptr);
  EXPECT_FALSE(loader_->IsLoaded("2002"));
}

TEST_F(ResourceManagerTest, LoadAllConfigAnswersOnceAfterEveryFileAndKeepsOnlyTheTextsThatLoaded) {
  std::filesystem::remove(Shipped("Tables/SkinData.txt"));
  int finishes = 0;
  eng::LogCapture quiet;
  loader_->LoadAllConfig([&] { ++finishes; });
  // With files to read, the answer waits for later frames and does not come inside the call.
  EXPECT_EQ(finishes, 0);
  ASSERT_TRUE(FramesUntil([&] { return finishes > 0; }));
  Step(3);
  EXPECT_EQ(finishes, 1);
  // Version 5 ships three configuration texts; with SkinData gone, GlobalData and Languages
  // remain. The failed one still counts towards the end, or the callback would never come.
  EXPECT_EQ(loader_->loadedTexts.size(), 2u);
  EXPECT_EQ(loader_->LoadText("Tables/GlobalData"), "old global");
  EXPECT_EQ(loader_->LoadText("Tables/SkinData"), std::nullopt);
  EXPECT_TRUE(kit()->GetResInfo("config-117", "Tables/SkinData.txt")->needupdate)
      << "the start-up check downloads it next time";
}

TEST_F(ResourceManagerTest, LoadAllConfigOfAnEmptyGroupAnswersBeforeItReturns) {
  // With no file to wait for, no later load can trigger the callback, so LoadAllConfig has to call
  // it itself.
  kit()->GetVerInfo("config-117")->listfiles.clear();
  int finishes = 0;
  loader_->LoadAllConfig([&] { ++finishes; });
  EXPECT_EQ(finishes, 1);
}

TEST_F(ResourceManagerTest, BuiltInResourcesAreFoundByKindAndName) {
  const std::pair<ResType, const char*> paths[] = {{ResType::uiWnd, "UIPrefabs\\UIRoot"},
                                                   {ResType::effect, "Effect\\1003"},
                                                   {ResType::tex, "Game_BG\\x"},
                                                   {ResType::uiWndItem, "UIPrefabs\\PrebfabsItem\\x"},
                                                   {ResType::mat, "Mat\\x"}};
  for (const auto& [type, path] : paths) {
    // Takes the part after the last backslash as the name, so "Effect\\1003" asks for "1003" and
    // must give the whole path back.
    const std::string name = std::string(path).substr(std::string(path).find_last_of('\\') + 1);
    EXPECT_EQ(ResourceManager::ResourcePath(type, name), path);
  }
  // The kind 13 has no folder, so the answer is nullopt and not a path made from the name alone.
  EXPECT_EQ(ResourceManager::ResourcePath(static_cast<ResType>(13), "x"), std::nullopt);

  // The path made with backslashes has to find this file, which lies under forward slashes and has
  // an extension the path lacks.
  Ship("Resources/UIPrefabs/UIRoot.json", R"({ "name": "UIRoot" })");
  Ship("Resources/Music/Fx/sound_2001.wav", MakeWav());
  const auto root = loader_->Load<eng::Template>(ResType::uiWnd, "UIRoot");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->root().name, "UIRoot");
  const auto click = loader_->Load<eng::AudioClip>(ResType::audioClipFx, "sound_2001");
  ASSERT_TRUE(click);
  EXPECT_FALSE(click->streaming()) << "sound effects are decoded into memory";
  eng::LogCapture quiet;
  EXPECT_EQ(loader_->Load<eng::Template>(ResType::uiWnd, "Missing"), nullptr);
  // The name exists, but the kind has no path, so the load ends in null just as it does for a
  // missing name.
  EXPECT_EQ(loader_->Load<eng::Template>(static_cast<ResType>(13), "UIRoot"), nullptr);
}

}  // namespace
}  // namespace quor::test

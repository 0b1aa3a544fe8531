// The asset-archive layer: frame-task stepping, archives read through the kit and registered once,
// the asset managers' folders and fallbacks, the relative-asset lists, the preload coordinator and
// the light-map data.
#include <zip.h>

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "engine/render/Renderer.h"
#include "reskit/archive/AssetBundleMgr.h"
#include "reskit/archive/AssetUtility.h"
#include "reskit/archive/CharacterAssetManager.h"
#include "reskit/archive/EffectAssetManager.h"
#include "reskit/archive/FrameTaskAssetBundle.h"
#include "reskit/archive/FrameTaskBytes.h"
#include "reskit/archive/NoteAssetManager.h"
#include "reskit/archive/PrefabLightmapData.h"
#include "reskit/archive/RelativeAssetManager.h"
#include "reskit/archive/ResourceManager.h"
#include "reskit/archive/SoundAssetManager.h"
#include "reskit/archive/TextAssetManager.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;
using Vantrel::AssetBundlePtr;
using Vantrel::FrameState;

// A zip archive of the entries, as the kit's archives are.
std::string MakeArchive(const std::map<std::string, std::string>& entries) {
  // The folder lives until this function returns; the archive's bytes are copied into the returned
  // string before its destructor deletes the file.
  TempFolder folder("quor-zip");
  const std::string path = (folder.path() / "a.zip").string();
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : entries) {
    // The final 0 leaves the buffer with the caller, and libzip reads it only when the archive is
    // closed. The loop therefore binds the entries by reference: a copy made per iteration would
    // be gone by the time its bytes are needed.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  }
  // The archive is written to disk here, so the file must not be read any earlier.
  zip_close(archive);
  return ReadFile(path);
}

// A frame task that answers a script of states and records its steps.
class ScriptedTask : public Vantrel::FrameTask {
 public:
  // The name goes to the base class as the task's path, which is what Update() logs. The log is
  // held by reference and must outlive the task.
  ScriptedTask(std::string name, std::vector<FrameState> script, std::vector<std::string>& log)
      : FrameTask(std::move(name), ""), script_(std::move(script)), log_(log) {}
  FrameState Update() override {
    log_.push_back(path);
    // The last state repeats once the script is used up. With {Slow, Finish} the indexes are
    // min(0, 1), min(1, 1), min(2, 1), giving Slow, Finish, Finish. The script needs at least one
    // state, because size() - 1 wraps around on an empty vector.
    const FrameState state = script_[std::min(step_++, script_.size() - 1)];
    return state;
  }

 private:
  std::vector<FrameState> script_;
  std::vector<std::string>& log_;
  std::size_t step_ = 0;
};

class TestRenderer : public eng::Renderer {
  ENG_COMPONENT(TestRenderer)
};

// Gives the tests a kit whose local version has two empty groups, which Cache() then fills with
// files. The asset managers under test look there when a built-in folder has no match.
class ArchiveLayerTest : public KitTest {
 protected:
  // The archive registry and the manager singletons are shared by the whole process. They are
  // reset for each test, since an archive registered by an earlier one would answer at once and
  // hide the load being tested.
  void SetUp() override {
    KitTest::SetUp();
    Vantrel::ResourceManager::ResetForTest();
    SoundAssetManager::DestroyInstanceForTest();
    NoteAssetManager::DestroyInstanceForTest();
    BootPump();
    // A device state with the archive group and the music group.
    auto local = std::make_shared<Vantrel::LocalVersion>();
    // Cache() dereferences the group it is given, so a group has to be registered before a file is
    // added to it. A test that needs another group adds it to verLocal itself.
    for (const char* group : {"game-117", "music"})
      local->groups.Set(group, std::make_shared<Vantrel::VerInfo>(group, "", 0));
    kit()->verLocal = local;
  }
  // A file of a group with its copy in the cache.
  void Cache(const std::string& group, const std::string& path, const std::string& bytes) {
    // The bytes and the list entry belong together: the file lies under group/path in the cache,
    // and the entry's UseDownloaded state sends the kit to that copy instead of the shipped or
    // remote one.
    WriteFile(Cached(group + "/" + path), bytes);
    auto entry = std::make_shared<Vantrel::ResInfo>(group, path, "", static_cast<int>(bytes.size()));
    entry->state = Vantrel::ResState_UseDownloaded;
    kit()->GetVerInfo(group)->listfiles.Set(path, entry);
  }
};

TEST_F(ArchiveLayerTest, FrameTasksAreSteppedInOrderUntilOneIsSlowOrFinishes) {
  // SetUp() booted the pump; without it the tasks advance only through the explicit Update()
  // calls, so the recorded steps are exact.
  eng::DestroyImmediate(eng::Engine::Find("Pump"));
  std::vector<std::string> steps;
  kit()->AddFrameTask(std::make_unique<ScriptedTask>("a", std::vector{FrameState::Nothing}, steps));
  kit()->AddFrameTask(std::make_unique<ScriptedTask>("b", std::vector{FrameState::Finish}, steps));
  kit()->AddFrameTask(std::make_unique<ScriptedTask>("c", std::vector{FrameState::Nothing}, steps));
  // Taken as a baseline, because the checks are about how much the counter grows with each
  // finished task and not about its absolute value.
  const int counted = kit()->taskState.downloadcount;
  // Here a answers Nothing and the stepping goes on, b answers Finish and ends it, so c is not
  // reached. b is removed and counted.
  kit()->Update();
  EXPECT_THAT(steps, ElementsAre("a", "b")) << "a finished task stops this pump's stepping";
  EXPECT_EQ(kit()->taskState.downloadcount, counted + 1);
  steps.clear();
  kit()->AddFrameTask(
      std::make_unique<ScriptedTask>("d", std::vector{FrameState::Slow, FrameState::Finish}, steps));
  // The queue is now a, c, d. The first update steps all three and d stays because it is Slow; the
  // second steps them again and d finishes, which brings the counter to two above the baseline.
  kit()->Update();
  kit()->Update();
  EXPECT_THAT(steps, ElementsAre("a", "c", "d", "a", "c", "d")) << "a slow task stays and stops the step";
  EXPECT_EQ(kit()->taskState.downloadcount, counted + 2);
  // a and c answer Nothing however often they are stepped, so these two frame tasks remain.
  EXPECT_EQ(kit()->ToString(), "[ResmgrNative loading status] running:0 - task:0 - frametask:2");
}

TEST_F(ArchiveLayerTest, CacheReadsAsFrameTasksAnswerBytesOrAnArchive) {
  WriteFile(Cached("notes.bin"), "bytes");
  WriteFile(Cached("ui.bundle"), MakeArchive({{"UI/Main.json", "{}"}}));
  std::vector<std::string> answers;
  kit()->LoadBytesFromCache("notes.bin", "t1", [&](std::optional<std::string> bytes, const std::string& tag) {
    answers.push_back(tag + " " + bytes.value_or("none"));
  });
  kit()->LoadBytesFromCache("missing.bin", "t2",
                            [&](std::optional<std::string> bytes, const std::string& tag) {
                              answers.push_back(tag + " " + bytes.value_or("none"));
                            });
  // The archive entry is stored as UI/Main.json but looked up as ui/main: names inside an archive
  // match without case or extension.
  kit()->LoadAssetBundleFromCache("ui.bundle", "t3", [&](AssetBundlePtr bundle, const std::string& tag) {
    answers.push_back(tag + " " + (bundle && bundle->Contains("ui/main") ? "archive" : "none"));
  });
  eng::LogCapture quiet;
  ASSERT_TRUE(FramesUntil([&] { return answers.size() == 3; }));
  // The answers arrive in the order of the requests, and a missing file is answered with no bytes
  // instead of being dropped.
  EXPECT_THAT(answers, ElementsAre("t1 bytes", "t2 none", "t3 archive"));
}

TEST_F(ArchiveLayerTest, AnArchiveIsReadOnceAndEveryCallerDuringTheLoadIsAnswered) {
  Cache("game-117", "bundles/ui", MakeArchive({{"Main.json", R"({"name":"Main"})"}, {"logo.txt", "logo"}}));
  std::vector<AssetBundlePtr> answers;
  // The final true asks for the archive to be kept, which the unload-all check further down relies
  // on. The second request is made before any frame has run, so it joins a load still under way;
  // equal pointers in both answers show that they share one archive.
  Vantrel::ResourceManager::LoadAssetBundleAsync(
      "Bundles/UI", [&](AssetBundlePtr b) { answers.push_back(b); }, nullptr, true);
  Vantrel::ResourceManager::LoadAssetBundle("bundles/ui", [&](AssetBundlePtr b) { answers.push_back(b); });
  ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
  ASSERT_TRUE(answers[0]);
  EXPECT_EQ(answers[0], answers[1]);
  // The third spelling finds the same registered archive, so its callback runs inside the call and
  // no frame has to pass.
  Vantrel::ResourceManager::LoadAssetBundle("BUNDLES/ui", [&](AssetBundlePtr b) { answers.push_back(b); });
  ASSERT_EQ(answers.size(), 3u) << "a registered archive answers at once";
  EXPECT_EQ(Vantrel::ResourceManager::LoadAsset("bundles/ui", "logo"), "logo");
  EXPECT_TRUE(answers[0]->LoadTemplate("main"));

  // A dependency that is not loaded makes GetAssetBundleInfo() answer null although the archive
  // itself is still registered. GetLoadedAssetBundle() below finds it all the same, so it does not
  // depend on that list.
  Vantrel::ResourceManager::mDependencies["bundles/ui"] = {"bundles/common"};
  EXPECT_EQ(Vantrel::ResourceManager::GetAssetBundleInfo("bundles/ui"), nullptr)
      << "its dependency is missing";
  Vantrel::ResourceManager::UnloadAllAssetBunblde();
  EXPECT_TRUE(Vantrel::ResourceManager::GetLoadedAssetBundle("bundles/ui")) << "kept with dontUnload";
  Vantrel::ResourceManager::UnloadAssetBundle("bundles/ui", true);
  GameLog::DebugLevel = EDebugLevel::Error;
  eng::LogCapture log;
  EXPECT_EQ(Vantrel::ResourceManager::LoadAsset("bundles/ui", "logo"), std::nullopt);
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Error, "Fail to load asset from resouse manager, bundles/ui-logo"));
}

TEST_F(ArchiveLayerTest, AnArchiveThatIsNotOneIsAnsweredNoneAndMarkedForDownload) {
  Cache("game-117", "bundles/bad", "not a zip");
  // The flag tells a null answer from no answer at all; the pointer alone is null in both cases.
  bool answered = false;
  AssetBundlePtr bundle;
  eng::LogCapture quiet;
  Vantrel::ResourceManager::LoadAssetBundle("bundles/bad", [&](AssetBundlePtr b) {
    answered = true;
    bundle = b;
  });
  ASSERT_TRUE(FramesUntil([&] { return answered; }));
  EXPECT_EQ(bundle, nullptr);
  // Cache() had set the entry to UseDownloaded. The failed read turns it to UseRemote, so the bad
  // copy is no longer the one the entry points to.
  EXPECT_EQ(kit()->GetResInfo("game-117", "bundles/bad")->state, Vantrel::ResState_UseRemote);
}

TEST_F(ArchiveLayerTest, SoundsComeFromTheBuiltInFoldersThenFromTheirArchive) {
  Ship("Resources/Sounds/SoundUI/click.wav", MakeWav());
  // The unusual length of 2000 samples identifies the clip, so the later check proves that it came
  // out of this archive.
  Cache("music", "sounds/bgm_1", MakeArchive({{"bgm_1.wav", MakeWav(2000)}}));
  SoundAssetManager* sounds = SoundAssetManager::Instance();
  std::vector<int> answered;
  eng::LogCapture log;
  GameLog::DebugLevel = EDebugLevel::Error;
  // The callback gets the position of each name in the list, or -1 for a name that was not found.
  // The folder prefix is optional: sounds/click and click lead to the same sound.
  sounds->Preload({"sounds/click", "bgm_1", "nothing"}, [&](int index) { answered.push_back(index); });
  // Checked before any frame runs: only index 0 can be there, as the other two names have to go
  // through the kit.
  EXPECT_THAT(answered, ElementsAre(0)) << "a built-in sound answers at once";
  ASSERT_TRUE(FramesUntil([&] { return answered.size() == 3; }));
  // The order in which the kit's answers come in is not part of the contract, so only the set is
  // compared.
  EXPECT_THAT(answered, ::testing::UnorderedElementsAre(0, 1, -1));
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Error,
                   "Load Sound error: Not Found bundle: <color=magenta>[music-sounds/nothing]</color>"));
  ASSERT_TRUE(sounds->Load("bgm_1"));
  EXPECT_EQ(sounds->Load("bgm_1")->samples(), 2000);
  EXPECT_TRUE(sounds->Load("click"));
  EXPECT_FALSE(sounds->Load("nothing"));
  sounds->UnloadAll();
  EXPECT_TRUE(sounds->mLoadedAssets.empty());
}

TEST_F(ArchiveLayerTest, NotesComeFromTheBuiltInStoreThenFromTheKitAndImportedOnesFromTheirFolder) {
  Ship("Resources/Notes/builtin.txt", "built in");
  Cache("music", "notes/late.txt", "from the kit");
  WriteFile(persistentPath() / "DIYNotes" / "mine.txt", "imported");
  NoteAssetManager* notes = NoteAssetManager::Instance();
  std::vector<int> answered;
  eng::LogCapture quiet;
  // Names may carry the folder or the extension: notes/builtin and late.txt are later loaded as
  // builtin and late. As with sounds, a name without a file is answered with -1.
  notes->Preload({"notes/builtin", "late.txt", "absent"}, [&](int index) { answered.push_back(index); });
  ASSERT_TRUE(FramesUntil([&] { return answered.size() == 3; }));
  EXPECT_THAT(answered, ::testing::UnorderedElementsAre(0, 1, -1));
  EXPECT_EQ(notes->Load("builtin"), "built in");
  EXPECT_EQ(notes->Load("late"), "from the kit");
  EXPECT_EQ(notes->LoadDIY("mine"), "imported");
  EXPECT_EQ(notes->LoadDIY("../escape"), std::nullopt);
  // This check covers the built-in store only. The note called late has just been loaded from the
  // kit and still counts as not existing here.
  EXPECT_TRUE(notes->CheckNoteFileExist("builtin"));
  EXPECT_FALSE(notes->CheckNoteFileExist("late"));
}

TEST_F(ArchiveLayerTest, RelativeAssetListsAreReadLowerCasedAndPrefixed) {
  Ship("Resources/Common/dependencies.json",
       R"({ "Hero": { "characters": ["Hero_Body"], "effect": ["Spark"], "sound": ["Hit"] } })");
  Ship("Resources/Common/gui_module.json", R"({ "Shop": { "reflectId": "ShopBase" } })");
  Ship("Resources/Common/common_effect.json", R"(["Glow", "Trail"])");
  Ship("Resources/Common/common_sound.json", R"(["Click"])");
  RelativeAssetManager::Init();
  // The owner's name is matched without case, as hero and HERO both find Hero. Effects gain the
  // effect/ prefix, while characters and sounds are only lower-cased.
  EXPECT_THAT(RelativeAssetManager::GetRelativeCharacters("hero"), ElementsAre("hero_body"));
  EXPECT_THAT(RelativeAssetManager::GetRelativeEffects("HERO"), ElementsAre("effect/spark"));
  EXPECT_THAT(RelativeAssetManager::GetRelativeSounds("hero"), ElementsAre("hit"));
  // A module answers its own path first and then that of its reflectId, both lower-cased under
  // gui/.
  EXPECT_THAT(RelativeAssetManager::GetRelativeModules("Shop"), ElementsAre("gui/shop", "gui/shopbase"));
  EXPECT_THAT(RelativeAssetManager::GetCommonEffects(), ElementsAre("effect/glow", "effect/trail"));
  EXPECT_THAT(RelativeAssetManager::GetCommonSounds(), ElementsAre("click"));
  GameLog::DebugLevel = EDebugLevel::Error;
  eng::LogCapture log;
  EXPECT_TRUE(RelativeAssetManager::GetRelativeModules("nope").empty());
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error,
                           "Load GUI error: Not Found in bundle: <color=magenta>[nope]</color>"));
}

TEST_F(ArchiveLayerTest, ThePreloadCoordinatorCallsBackOnceEverythingAnsweredAndTheQueueIsIdle) {
  Ship("Resources/Notes/a.txt", "a");
  Cache("music", "notes/b.txt", "b");
  AssetUtility* preload = AssetUtility::Create();
  int finished = 0;
  preload->PreloadNote({"a", "b"});
  // Registered after the preload was requested, when TotalCount already stands at 2: one note from
  // the built-in store and one from the kit.
  preload->WaitForFinish([&] { ++finished; });
  EXPECT_EQ(preload->TotalCount, 2);
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }));
  // A few extra frames would expose a callback that is repeated on each frame after completion.
  Step(3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(preload->LoadCount, 2);
  EXPECT_TRUE(preload->mCompleted);
}

TEST_F(ArchiveLayerTest, LightMapDataGoesToTheRenderersInOrder) {
  eng::GameObject* root = eng::GameObject::Create("Prefab");
  auto* first = root->AddComponent<TestRenderer>();
  eng::GameObject* child = eng::GameObject::Create("Child", root);
  auto* second = child->AddComponent<TestRenderer>();
  auto* third = eng::GameObject::Create("Hidden", root)->AddComponent<TestRenderer>();
  third->gameObject()->SetActive(false);
  auto* data = root->AddComponent<PrefabLightmapData>();
  // The list has one entry for each of the three renderers, the inactive one included. The null
  // entry takes the second place, so its index 7 reaches nobody and the second renderer's material
  // stays untouched.
  data->rendererList = {{first, 2, {0.5f, 0.5f, 0, 0}}, {nullptr, 7, {}}, {third, 4, {1, 1, 0.25f, 0}}};
  data->Apply();
  EXPECT_FLOAT_EQ(first->material()->GetFloat("_LightmapIndex"), 2);
  EXPECT_FALSE(second->material()->HasProperty("_LightmapIndex")) << "an entry without a renderer is skipped";
  EXPECT_FLOAT_EQ(third->material()->GetFloat("_LightmapIndex"), 4) << "inactive renderers count";
  EXPECT_FLOAT_EQ(third->material()->GetVector("_LightmapST").z, 0.25f);

  // One entry is left for three renderers, and the mismatch is logged as a warning. An empty list,
  // tested next, is reported on the Normal channel instead, so the log level is lowered to Debug
  // before that check.
  data->rendererList.resize(1);
  GameLog::DebugLevel = EDebugLevel::Warn;
  eng::LogCapture log;
  data->Apply();
  EXPECT_TRUE(log.Contains(eng::LogChannel::Warning, "light-map data for 1 of 3 renderers"));
  data->rendererList.clear();
  GameLog::DebugLevel = EDebugLevel::Debug;
  data->Apply();
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "Prefab 的 光照信息为空"));
}

TEST_F(ArchiveLayerTest, TheShippedArchivesAreReadFromTheContentFolder) {
  Ship("AssetBundle/fx", MakeArchive({{"hit.wav", MakeWav()}, {"info.txt", "fx info"}}));
  AssetBundleMgr* archives = AssetBundleMgr::Instance();
  // Bytes are asked for by the full entry name, a clip by its name without extension. The archive
  // for MusicBGM was not put into the content folder, so that request answers none.
  EXPECT_EQ(archives->GetAssetBytes(AssetBundleType::MuiscFx, "info.txt"), "fx info");
  EXPECT_TRUE(archives->GetAudioClip(AssetBundleType::MuiscFx, "hit"));
  eng::LogCapture quiet;
  EXPECT_EQ(archives->GetAssetBytes(AssetBundleType::MusicBGM, "info.txt"), std::nullopt);
}

TEST_F(ArchiveLayerTest, TemplatesAndTablesComeFromTheirFoldersAndTheKit) {
  // The fixture resets only the sound and note managers; the three used here have to be dropped by
  // the test itself.
  EffectAssetManager::DestroyInstanceForTest();
  CharacterAssetManager::DestroyInstanceForTest();
  TextAssetManager::DestroyInstanceForTest();
  Ship("Resources/Effect/spark.json", R"({ "name": "Spark" })");
  Ship("Resources/Tables/Shipped.txt", "shipped table");
  // The fixture knows only the archive and music groups, so the table group has to exist before
  // Cache() looks it up.
  kit()->verLocal->groups.Set("config-117", std::make_shared<Vantrel::VerInfo>("config-117", "", 0));
  Cache("config-117", "Tables/Cached.txt", "cached table");
  ASSERT_TRUE(EffectAssetManager::Instance()->Load("effect/spark"));
  EXPECT_EQ(EffectAssetManager::Instance()->Load("spark")->root().name, "Spark");
  GameLog::DebugLevel = EDebugLevel::Debug;
  eng::LogCapture log;
  EXPECT_FALSE(CharacterAssetManager::Instance()->Load("hero"));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal,
                           "Load Charactor error: Not Found Prefab: <color=magenta>[hero]</color>"));

  std::vector<int> answered;
  // Index 0 comes from the shipped folder and 1 from the kit's cache, where the name Cached
  // becomes Tables/Cached.txt. Absent is in neither and answers -1.
  TextAssetManager::Instance()->Preload({"tables/Shipped", "Cached", "Absent"},
                                        [&](int i) { answered.push_back(i); });
  ASSERT_TRUE(FramesUntil([&] { return answered.size() == 3; }));
  EXPECT_THAT(answered, ::testing::UnorderedElementsAre(0, 1, -1));
  EXPECT_EQ(TextAssetManager::Instance()->Load("Cached"), "cached table");
}

}  // namespace
}  // namespace quor::test

// The own-song row in its three looks, the home list's own songs, and a file handed over by the
// system (dropped on the window) through the confirm window to an import.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/RecordKey.h"
#include "engine/device/FakeHostActivity.h"
#include "engine/device/FileDrop.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Template.h"
#include "reskit/BuiltinSprites.h"
#include "screens/DIYItemCell.h"
#include "screens/DIYSearchWnd.h"
#include "screens/HomeTagList.h"
#include "screens/IOSDIYConfirmWnd.h"
#include "services/DIYMgr.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/ScreenshotMatch.h"
#include "ui/window/UIPrefabLoader.h"

namespace quor::test {
namespace {

// Each test gets one row built from the real prefab, along with the built-in sprites and the
// search components.
class OwnSongRowsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    InstallBuiltinSprites();
    // The search components are registered before the prefab is instantiated, so that the row's
    // own component can be found on it.
    RegisterSearchComponents();
    eng::GameObject* object = eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, "DIYItemCell"));
    ASSERT_TRUE(object);
    cell = object->GetComponent<DIYItemCell>();
    ASSERT_TRUE(cell);
  }
  void TearDown() override {
    // The drop handler is global and would otherwise outlive the test that set it.
    eng::FileDrop::SetHandler(nullptr);
    ScreenTest::TearDown();
  }
  // The file is read on a worker: frames with a little real time each.
  bool WaitForImport() {
    // The sleep gives the worker real time, since stepped frames alone pass too quickly. The limit
    // of 5000 frames makes an import that never ends fail the test and not hang it.
    return RunUntil([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return !DIYMgr::Instance()->isLoading;
    }, 5000);
  }
  static bool Shown(const eng::Ref<eng::GameObject>& o) { return o->activeSelf(); }
  template <class C>
  static bool Shown(const eng::Ref<C>& c) { return c->gameObject()->activeSelf(); }

  DIYItemCell* cell = nullptr;
};

TEST_F(OwnSongRowsTest, ASongTheImportRowAndTheFavouritesHeader) {
  DIYData song;
  song.songName = song.noteName = "Night Drive";
  song.audioPath = "file:///music/Night Drive.ogg";
  // Stars are stored under an id derived from the song's name, so the row finds them without any
  // song table. Two stored stars must light the first two of three marks.
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SongStarList, 2, DIYMgr::GetDIYSongId("Night Drive"));
  cell->Init(song, 0, false);
  EXPECT_EQ(cell->songName->text(), "Night Drive");
  EXPECT_TRUE(Shown(cell->playBtn));
  EXPECT_FALSE(Shown(cell->adBtn));
  EXPECT_FALSE(Shown(cell->adFreeBtn));
  ASSERT_EQ(cell->starList.size(), 3u);
  EXPECT_EQ((std::vector<bool>{Shown(cell->starList[0]), Shown(cell->starList[1]), Shown(cell->starList[2])}),
            (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(Shown(cell->starBgRoot));

  // The same cell is initialised again without a song, so everything the song row switched on has
  // to be switched back, as happens when a list reuses its cells.
  cell->Init(std::nullopt, 0, false);  // the import row
  EXPECT_EQ(cell->songName->text(), LanguageManager::GetValidatedString("import_song_1"));
  EXPECT_EQ(cell->authorName->text(), LanguageManager::GetValidatedString("import_song_2"));
  EXPECT_FALSE(Shown(cell->playBtn));
  EXPECT_TRUE(Shown(cell->adFreeBtn));
  EXPECT_FALSE(Shown(cell->starBgRoot));
  EXPECT_TRUE(Shown(cell->root));

  // Still no song; the last argument alone turns the import row into the header and hides the
  // whole root.
  cell->Init(std::nullopt, 0, true);  // the favourites header
  EXPECT_FALSE(Shown(cell->root));
  EXPECT_TRUE(Shown(cell->favouriteFlag));
}

TEST_F(OwnSongRowsTest, PlayStartsOneImportAndADisabledRowHearsNothing) {
  DIYData song;
  song.songName = "gone";
  // No such file is created. The test needs only that an import starts and ends, not that it
  // succeeds.
  song.audioPath = "file://" + (persistentPath() / "gone.mp3").string();
  cell->Init(song, 0, false);
  cell->playBtn->onClick.Invoke();
  EXPECT_TRUE(DIYMgr::Instance()->isLoading);
  ASSERT_TRUE(WaitForImport());
  // Disabling the row removes its button listeners, so the tap below starts nothing even though
  // the button object is still there.
  cell->gameObject()->SetActive(false);
  cell->playBtn->onClick.Invoke();
  EXPECT_FALSE(DIYMgr::Instance()->isLoading) << "its listeners went with it";
}

TEST_F(OwnSongRowsTest, TheRewardedImportScansOnlyOnAReward) {
  auto activity = std::make_unique<eng::FakeHostActivity>();
  activity->music = {"/music/a.mp3"};
  eng::HostActivity::Use(std::move(activity));
  // A refused reward must leave no trace: no search window and no add-music flag.
  cell->OnAdRewarded(false);
  EXPECT_FALSE(DIYSearchWnd::Exist());
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::DIYAddMusicFlag, 0, 0), 0);
  cell->OnAdRewarded(true);
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::DIYAddMusicFlag, 0, 0), 1);
  ASSERT_TRUE(DIYSearchWnd::Exist()) << "the scan opens the search in device mode";
  EXPECT_EQ(DIYSearchWnd::Instance()->page->type, SearchEnum::DiySearch);
  // One file on the device gives two entries, so the list holds one entry besides the file.
  EXPECT_EQ(DIYSearchWnd::Instance()->page->listData.size(), 2u);
  // Takes the fake activity out again, as it is installed globally.
  eng::HostActivity::Use(nullptr);
}

TEST_F(OwnSongRowsTest, HomeFavouritesTagListsOwnSongsBetweenItsMarkers) {
  SongData own;
  own.SongId = DIYMgr::GetDIYSongId("mine");
  own.isDiy = true;
  HomeTagFacts facts;
  // Only id 5 counts as a favourite. The own song comes in through ownSongs, so it must be listed
  // without being one.
  facts.isFavourite = [](int id) { return id == 5; };
  facts.ownSongs = [own] { return std::vector<SongData>{own}; };
  SongData fav;
  fav.SongId = 5;
  const auto entries = HomeTagList::Build(HomeTagList::kFavouritesTag, {fav}, facts);
  // Expected order: diy marker, own song, favourites header, song 5, closing favourite marker. The
  // count is asserted first because the lines below index up to 4.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_TRUE(IsMarker(entries[0], MainWndCellType::diy));
  ASSERT_TRUE(SongOf(entries[1]));
  EXPECT_EQ(SongOf(entries[1])->SongId, own.SongId);
  EXPECT_TRUE(IsMarker(entries[2], MainWndCellType::favouriteFlag));
  EXPECT_EQ(SongOf(entries[3])->SongId, 5);
  EXPECT_TRUE(IsMarker(entries[4], MainWndCellType::favourite));
}

TEST_F(OwnSongRowsTest, ADroppedFileIsOfferedAndImportedOnPlay) {
  // Wires the drop to the song import by hand, so Deliver runs the whole path from dropped file to
  // confirm window.
  eng::FileDrop::SetHandler([](const std::string& path) { SongImport::onSongExportFinish(path); });
  eng::FileDrop::Deliver("");
  EXPECT_FALSE(IOSDIYConfirmWnd::Exist()) << "an empty path is ignored";
  const std::string file = (persistentPath() / "Dropped Song.mp3").string();
  eng::FileDrop::Deliver(file);
  ASSERT_TRUE(IOSDIYConfirmWnd::Exist());
  EXPECT_EQ(DIYMgr::Instance()->iosImportPath, "file://" + file);
  const auto window = IOSDIYConfirmWnd::Instance();
  EXPECT_EQ(window->musicName->text(), "Dropped Song");
  window->playBtn->onClick.Invoke();
  // Play closes the window at once; the import goes on without it, so the end of loading is waited
  // for separately.
  EXPECT_FALSE(IOSDIYConfirmWnd::Exist());
  EXPECT_TRUE(DIYMgr::Instance()->isLoading) << "the import runs on the UI handler";
  ASSERT_TRUE(WaitForImport());

  // The same file is offered a second time after its import, and closing the window must not start
  // another one.
  eng::FileDrop::Deliver(file);
  IOSDIYConfirmWnd::Instance()->closeBtn->onClick.Invoke();
  EXPECT_FALSE(IOSDIYConfirmWnd::Exist());
  EXPECT_FALSE(DIYMgr::Instance()->isLoading);
}

TEST_F(OwnSongRowsTest, TheConfirmWindowLooksAsKeptInEachLanguage) {
  constexpr int kWidth = 540;
  constexpr int kHeight = 960;
  // The resolution is set before the window opens, so its layout already has the size of the
  // picture.
  eng::Screen::SetResolution(kWidth, kHeight);
  cell->gameObject()->SetActive(false);  // the window alone
  for (const char* language : {"English", "Arabic"}) {
    SCOPED_TRACE(language);
    LanguageManager::UseLanguage(language);
    SongImport::onSongExportFinish((persistentPath() / "Night Drive.mp3").string());
    ASSERT_TRUE(IOSDIYConfirmWnd::Exist());
    Step(2);
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens",
                            std::string("own_song_confirm_") + language + ".png");
    // Closing and stepping a frame clears the window, so the next language opens a fresh one with
    // its own texts.
    IOSDIYConfirmWnd::Instance()->closeBtn->onClick.Invoke();
    Step();
  }
}

}  // namespace
}  // namespace quor::test

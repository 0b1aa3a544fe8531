// The home window as the player meets it: the shipped templates over a song table, driven
// through its toggles and its cells' buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/LevelManager.h"
#include "reskit/ObjectPooler.h"
#include "services/AnalyticDataHelper.h"
#include "screens/HeadRotate.h"
#include "screens/HomeTagList.h"
#include "screens/MusicWaver.h"
#include "tests/screens/HomeScreenFixture.h"
#include "ui/localisation/LanguageManager.h"

namespace quor::test {
namespace {

// Five copies of each of the eight shipped rows, so a filter matching one shipped row lists five
// songs.
constexpr int kRows = 40;
constexpr int kRowHeight = static_cast<int>(HomeTagList::kRowHeight);

// Replaces two of the game's hooks before a test opens home: a coin shortfall becomes a line in
// calls_, and an unlock video leaves its listener in video_, so the test decides when and how the
// video ends.
class HomeWindowTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    GameSeams::openNoEnoughCoinWnd = [this](const SongData& s) { calls_.push_back("NoEnoughCoinWnd " + std::to_string(s.SongId)); };
    GameSeams::showUnlockSongAd = [this](IAdRewarded* src) { video_ = src; };
  }
  void TearDown() override {
    // Both hooks are static and hold this fixture's address, so they are emptied while it still
    // exists; a later call would otherwise reach a destroyed object.
    GameSeams::openNoEnoughCoinWnd = nullptr;
    GameSeams::showUnlockSongAd = nullptr;
    eng::Tweens::KillAll();
    HomeScreenTest::TearDown();
  }
  static RecordDataMgr& records() { return *RecordDataMgr::Instance(); }
  // The list scrolled so that the row is the first shown.
  void ScrollToRow(int row) {
    // The row is an index into the list's data, which can hold markers beside songs, so it equals
    // a song's number only when no marker comes before it.
    Scroller().SetScrollPosition(Scroller().GetScrollPositionForDataIndex(row, eng::CellViewPosition::Before));
    Step();
  }
  IAdRewarded* video_ = nullptr;
};

// Follows the list through three kinds of change: a switch of tag, a hide and reopen, and a plain
// rebuild. The first two must return to the remembered row, the last must not.
TEST_F(HomeWindowTest, TagTogglesSwitchTheListAndEachTagFindsItsPlaceAgainAfterARun) {
  UseSongs(kRows);
  const auto home = OpenHome();
  ASSERT_EQ(home->tags().size(), 8u);
  ASSERT_EQ(ListedIds().size(), static_cast<size_t>(kRows));
  EXPECT_EQ(ListedIds().front(), kFirstId);
  ScrollToRow(12);
  EXPECT_EQ(List().GetSelectView(), 12);

  home->tags()[5]->SetIsOn(true);  // Hard 2: every eighth row, by id from the highest
  Step();
  // Without a change callback the songs repeat after eight rows, so a match on shipped row 0 comes
  // back at r = 0, 8, 16, 24 and 32. With kFirstId 30001 the expected ids run from 30033 down to
  // 30001.
  EXPECT_EQ(ListedIds(), (std::vector<int>{kFirstId + 32, kFirstId + 24, kFirstId + 16, kFirstId + 8, kFirstId}));
  EXPECT_EQ(List().GetSelectView(), 0);
  eng::GameObject* tag5 = home->tags()[5]->gameObject();
  EXPECT_TRUE(tag5->Find(MainWnd::ToggleOnStr)->activeSelf());
  EXPECT_FALSE(tag5->Find(MainWnd::ToggleOffStr)->activeSelf());
  EXPECT_FALSE(home->tags()[0]->gameObject()->Find(MainWnd::ToggleOnStr)->activeSelf());

  home->tags()[0]->SetIsOn(true);
  Step();
  EXPECT_EQ(ListedIds().size(), static_cast<size_t>(kRows));
  EXPECT_EQ(List().GetSelectView(), 12);

  // A run hides home and opens it again afterwards: the list is where the player left it.
  ScrollToRow(20);
  home->Hide();
  Step();
  GlobalFunc::OpenWnd<MainWnd>();
  Step(2);
  EXPECT_EQ(MainWnd::Instance(), home);
  EXPECT_EQ(List().GetSelectView(), 20);
  // ...once: the next build starts at the top.
  home->RefreshUI(0);
  Step();
  EXPECT_EQ(List().GetSelectView(), 0);
}

TEST_F(HomeWindowTest, TheFirstTabSwitchIsSilentAndLaterOnesClick) {
  UseSongs(8);
  const auto home = OpenHome();
  ASSERT_GE(home->tabs().size(), 2u);
  eng::GameObject* root = home->WndObject();
  // Opening home may log the same sound, so the checks compare with this count: the first switch
  // must add nothing and the second exactly one.
  const int before = CountOf("sound sound_2001");
  home->tabs()[1]->SetIsOn(true);
  EXPECT_EQ(CountOf("sound sound_2001"), before);
  EXPECT_FALSE(root->Find(MainWnd::kMainPagePath)->activeSelf());
  EXPECT_TRUE(root->Find(MainWnd::kShopPagePath)->activeSelf());
  home->tabs()[0]->SetIsOn(true);
  EXPECT_EQ(CountOf("sound sound_2001"), before + 1);
  EXPECT_TRUE(root->Find(MainWnd::kMainPagePath)->activeSelf());
  EXPECT_FALSE(root->Find(MainWnd::kShopPagePath)->activeSelf());
  EXPECT_EQ(CountOf("page_show shop 0"), 1);

  // The settings button leaves the first tab on; the settings page's back action still returns.
  home->OnSettingBtnClick();
  EXPECT_TRUE(root->Find(MainWnd::kSettingPagePath)->activeSelf());
  // Tab 0 never went off, so no toggle event can bring the main page back here; OnSettingPageHide
  // has to switch the pages itself.
  home->OnSettingPageHide();
  EXPECT_TRUE(root->Find(MainWnd::kMainPagePath)->activeSelf());
  EXPECT_FALSE(root->Find(MainWnd::kSettingPagePath)->activeSelf());
}

TEST_F(HomeWindowTest, CellsShowTheSongsLockStateCoverAndBestMarks) {
  UseSongs(8);
  // Records are written before home opens, so that the cells find them when they are filled. The
  // setter takes the value before the song id: this line gives song 30001 two stars. The getter
  // used in other tests takes the id straight after the key.
  records().SetRecordDataInt(RecordKey::SongStarList, 2, kFirstId);
  records().SetRecordDataInt(RecordKey::SongCrownList, 1, kFirstId + 2);
  records().SetRecordDataInt(RecordKey::UnlockSongList, 1, kFirstId + 2);
  OpenHome();
  MainWndCell* free = CellOf(kFirstId);      // free, two stars
  MainWndCell* coin = CellOf(kFirstId + 1);  // 1000 coins
  MainWndCell* crowned = CellOf(kFirstId + 2);
  ASSERT_TRUE(free && coin && crowned);
  EXPECT_EQ(free->songName->text(), "Harbor Drift");
  EXPECT_EQ(free->songImage->spriteName(), "SongImage/cover_01");
  EXPECT_TRUE(free->playBtn->activeSelf());
  EXPECT_TRUE(free->starList[0]->activeSelf());
  EXPECT_TRUE(free->starList[1]->activeSelf());
  // Marks fill from index 0: two stars light entries 0 and 1 and leave 2 dark, and one crown
  // further down lights crownList[0] but not crownList[1].
  EXPECT_FALSE(free->starList[2]->activeSelf());
  EXPECT_FALSE(free->crownGroup[1]->activeSelf());
  EXPECT_TRUE(coin->unlockFlag->activeSelf());
  EXPECT_TRUE(coin->unlockByCoinBtn->activeSelf());
  EXPECT_EQ(coin->unlockCoinPrice->text(), "1000");
  EXPECT_FALSE(coin->playBtn->activeSelf());
  EXPECT_FALSE(coin->starGroup[1]->activeSelf());
  EXPECT_TRUE(crowned->crownGroup[1]->activeSelf());
  EXPECT_FALSE(crowned->starGroup[1]->activeSelf());
  EXPECT_TRUE(crowned->crownList[0]->activeSelf());
  EXPECT_FALSE(crowned->crownList[1]->activeSelf());
}

TEST_F(HomeWindowTest, APreviewStartsFromACellWithItsRingAndStopsFromIt) {
  UseSongs(8);
  OpenHome();
  AudioMgr::Instance()->StopBGMMusic();  // the home music marks the first song as previewed
  MainWndCell* cell = CellOf(kFirstId + 1);
  ASSERT_NE(cell, nullptr);
  Click(cell->playMuiscBtn);
  EXPECT_TRUE(cell->stopMuiscBtn->activeSelf());
  EXPECT_FALSE(cell->playMuiscBtn->activeSelf());
  EXPECT_EQ(CountOf("button_click main " + std::to_string(kFirstId + 1) + " 004"), 1);
  Step(2);
  EXPECT_TRUE(cell->cricle->gameObject()->activeSelf()) << "the ring shows the download";
  // The ring is filled by what is still to load. HeldClips reports 0.5 for a requested clip until
  // it is delivered, so the fill is 1 - 0.5 = 0.5.
  EXPECT_FLOAT_EQ(cell->cricle->fillAmount(), 1 - HeldClips::kHalfWay);
  clips_->Deliver();
  Step(2);
  EXPECT_TRUE(AudioMgr::Instance()->IsTryListenSong(cell->songData->Name));
  EXPECT_FALSE(cell->cricle->gameObject()->activeSelf()) << "the ring goes once the preview plays";
  EXPECT_FALSE(cell->ringRunning());

  // Another cell's preview resets this one.
  MainWndCell* other = CellOf(kFirstId + 2);
  Click(other->playMuiscBtn);
  clips_->Deliver();
  Step();
  EXPECT_TRUE(cell->playMuiscBtn->activeSelf());
  EXPECT_FALSE(cell->stopMuiscBtn->activeSelf());
  Click(other->stopMuiscBtn);
  EXPECT_FALSE(AudioMgr::Instance()->IsPlaying());
  EXPECT_TRUE(other->playMuiscBtn->activeSelf());
  EXPECT_FALSE(other->waveRoot->activeSelf());
}

TEST_F(HomeWindowTest, TheHomeMusicArrivingAfterAPreviewStartedLeavesTheCellPreviewing) {
  UseSongs(8);
  OpenHome();  // the home music (the first song) is still on its way
  MainWndCell* home = CellOf(kFirstId);
  MainWndCell* cell = CellOf(kFirstId + 1);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(cell, nullptr);
  // The click has to come before Deliver, so that the home clip lands while a preview is already
  // wanted. The wave and cover tests deliver right after opening and so avoid this case.
  Click(cell->playMuiscBtn);
  clips_->Deliver();  // the home music arrives first, then the preview
  Step(2);
  ASSERT_TRUE(AudioMgr::Instance()->IsPlaying(cell->songData->File)) << "the preview replaced the home music";
  EXPECT_TRUE(AudioMgr::Instance()->IsTryListenSong(cell->songData->Name));
  EXPECT_FALSE(cell->playMuiscBtn->activeSelf());
  EXPECT_TRUE(cell->stopMuiscBtn->activeSelf());
  EXPECT_TRUE(cell->waveRoot->activeSelf());
  EXPECT_TRUE(home->playMuiscBtn->activeSelf()) << "the home music's song is not the one playing";
  EXPECT_FALSE(home->stopMuiscBtn->activeSelf());

  Click(cell->stopMuiscBtn);
  EXPECT_FALSE(AudioMgr::Instance()->IsPlaying());
  EXPECT_TRUE(cell->playMuiscBtn->activeSelf());
}

TEST_F(HomeWindowTest, TheCellsWaveMovesOnlyWhileItsSongPreviews) {
  UseSongs(8);
  OpenHome();
  clips_->Deliver();  // the home music first, so that its arrival cannot reset the cell
  AudioMgr::Instance()->StopBGMMusic();
  MainWndCell* cell = CellOf(kFirstId + 1);
  ASSERT_NE(cell, nullptr);
  auto* waver = cell->waveRoot->GetComponent<MusicWaver>();
  ASSERT_NE(waver, nullptr) << "the template places the bars on the wave";
  // Samples the four bars under Down, so that their state before the preview, during it and after
  // it can be compared.
  auto fills = [&] {
    std::vector<float> out;
    for (size_t i = 0; i < 4; ++i)
      out.push_back(cell->waveRoot->Find("Down")->GetChild(i)->GetComponent<eng::Image>()->fillAmount());
    return out;
  };
  const std::vector<float> still = fills();

  Click(cell->playMuiscBtn);
  clips_->Deliver();
  Step(4);
  ASSERT_TRUE(cell->waveRoot->activeInHierarchy());
  ASSERT_EQ(waver->musicNoteImgs.size(), 4u) << "the bars are the images under Down";
  const std::vector<float> playing = fills();
  EXPECT_NE(playing, still) << "the bars follow the music";
  // A difference alone could come from bars dropping to empty, so at least one has to stand above
  // zero.
  EXPECT_TRUE(std::ranges::any_of(playing, [](float f) { return f > 0; }));

  Click(cell->stopMuiscBtn);
  EXPECT_FALSE(cell->waveRoot->activeSelf());
  const std::vector<float> stopped = fills();
  Step(60);  // past a 50th frame too
  EXPECT_EQ(fills(), stopped) << "hidden bars stay as they are";
}

TEST_F(HomeWindowTest, TheCoverTurnsOnlyWhileItsSongPreviewsAndItsButtonsStayUpright) {
  // 30 frames of 0.02 s make 0.6 s, and at 20 degrees a second clockwise the cover should stand
  // near -12 degrees. One frame turns it by 0.4, so the tolerance of 1 degree allows a start two
  // frames late.
  constexpr int kFrames = 30;
  constexpr float kFrameSeconds = 0.02f;
  UseSongs(8);
  OpenHome();
  clips_->Deliver();
  AudioMgr::Instance()->StopBGMMusic();
  MainWndCell* cell = CellOf(kFirstId + 1);
  MainWndCell* other = CellOf(kFirstId + 2);
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(cell->coverRotate) << "the template places the turn on the cover";
  EXPECT_EQ(cell->coverRotate->headImage, cell->songImage) << "the art turns, not its frame";
  EXPECT_EQ(cell->coverRotate->targetSong, cell->songData->Name);
  const auto turn = [](const MainWndCell* c) { return eng::RectOf(c->songImage->gameObject())->localEulerZ(); };
  // World corners take in the rotation of the parents, so a button hanging under the turning art
  // would move between two samples. The first is taken while the art already turns, the second 30
  // frames later.
  const auto stopAt = [&] { return eng::RectOf(cell->stopMuiscBtn.Get())->GetWorldCorners(); };

  SetDelta(kFrameSeconds);
  Click(cell->playMuiscBtn);
  clips_->Deliver();
  Step(kFrames);
  ASSERT_TRUE(AudioMgr::Instance()->IsTryListenSong(cell->songData->Name));
  EXPECT_NEAR(turn(cell), HeadRotate::kDegreesPerSecond * kFrameSeconds * kFrames, 1.0) << "clockwise, 20 degrees a second";
  EXPECT_LT(turn(cell), 0);
  EXPECT_EQ(turn(other), 0) << "another song's cover stands still";
  const auto upright = stopAt();
  Step(kFrames);
  EXPECT_EQ(stopAt(), upright) << "the stop button does not turn with the art";

  Click(cell->stopMuiscBtn);
  Step();
  EXPECT_EQ(turn(cell), 0) << "straight again once the preview stops";

  // A recycled cell watches the song it shows now.
  Scroller().SetScrollPosition(Scroller().GetScrollPositionForDataIndex(7, eng::CellViewPosition::Before));
  Step();
  // Counts the rows checked, since the loop would pass without testing anything if no song cell
  // were on screen.
  int songRows = 0;
  for (eng::ListCellView* view : Scroller().ActiveCellViews())
    if (auto* shown = dynamic_cast<MainWndCell*>(view); shown && shown->songData) {
      ++songRows;
      ASSERT_TRUE(shown->coverRotate);
      EXPECT_EQ(shown->coverRotate->targetSong, shown->songData->Name);
    }
  EXPECT_GT(songRows, 0);
}

// Rows shown before the language changes follow it: cover, name and buttons swap sides, and the
// difficulty badge the cell places by code lands beside the name on the reading side.
TEST_F(HomeWindowTest, ShownRowsReadFromTheRightOnceArabicIsChosenAndFromTheLeftAgainAfter) {
  UseSongs(8);
  const auto home = OpenHome();
  MainWndCell* cell = CellOf(kFirstId);  // open, with a difficulty badge
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->showFlag->activeSelf());
  // Left and right edges in the row's own units, so that the list's slide does not count.
  const auto edges = [&cell](const eng::GameObject* o) {
    const eng::RectTransform* row = eng::RectOf(cell->gameObject());
    const auto corners = eng::RectOf(o)->GetWorldCorners();
    return std::pair{row->InverseTransformPoint(corners[0]).x, row->InverseTransformPoint(corners[2]).x};
  };
  // Reflects a span about the row's centre. The edges trade places, so the old right edge gives
  // the new left one: with a centre of 270, the span 20 to 120 becomes 540 - 120 = 420 to 540 - 20
  // = 520.
  const auto mirrored = [&cell](std::pair<float, float> e) {
    const float centre = eng::RectOf(cell->gameObject())->rect().center().x;
    return std::pair{2 * centre - e.second, 2 * centre - e.first};
  };
  const auto expectNear = [](std::pair<float, float> got, std::pair<float, float> want, const char* what) {
    EXPECT_NEAR(got.first, want.first, 0.5f) << what;
    EXPECT_NEAR(got.second, want.second, 0.5f) << what;
  };
  // Reference spans from before any language change. Arabic has to give their mirror images and
  // English has to restore them, which is why Arabic comes first in the loop.
  const auto cover = edges(cell->songImage->gameObject());
  const auto play = edges(cell->playBtn.Get());
  const auto badge = edges(cell->hardGroup.Get());
  ASSERT_LT(cover.second, play.first);

  for (const char* language : {"Arabic", "English"}) {
    SCOPED_TRACE(language);
    LanguageManager::UseLanguage(language);
    // Rebuilds the list under the new language. The song may sit in another view afterwards, so
    // the cell is looked up again; edges and mirrored capture cell by reference and therefore
    // measure the new one.
    home->RefreshUI(0);
    Step();
    cell = CellOf(kFirstId);
    ASSERT_NE(cell, nullptr);
    const bool rightToLeft = std::string(language) == "Arabic";
    expectNear(edges(cell->songImage->gameObject()), rightToLeft ? mirrored(cover) : cover, "cover");
    expectNear(edges(cell->playBtn.Get()), rightToLeft ? mirrored(play) : play, "play");
    expectNear(edges(cell->hardGroup.Get()), rightToLeft ? mirrored(badge) : badge, "badge placed by the cell");
    EXPECT_EQ(cell->songName->alignment(), rightToLeft ? eng::TextAnchor::MiddleRight : eng::TextAnchor::MiddleLeft);
  }
}

TEST_F(HomeWindowTest, ALockedSongOpensForCoinsTakenOnce) {
  UseSongs(8);
  OpenHome();
  // The price is 1000, so 2500 - 1000 = 1500 must be left after the click; a second charge would
  // leave 500.
  records().SetGame_Coin(2500);
  MainWndCell* cell = CellOf(kFirstId + 1);  // 1000 coins
  ASSERT_NE(cell, nullptr);
  Click(cell->unlockByCoinBtn);
  EXPECT_EQ(records().Game_Coin(), 1500);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockSongList, kFirstId + 1, 0), 1);
  EXPECT_EQ(CountOf("sound sound_2005"), 1);
  EXPECT_EQ(CountOf("button_click main " + std::to_string(kFirstId + 1) + " 000"), 1);
  // One click does everything: it takes the coins, records the unlock, starts loading the run and
  // swaps the buttons on the cell still on screen.
  EXPECT_TRUE(LevelManager::Instance()->isLoading());
  EXPECT_FALSE(cell->unlockByCoinBtn->activeSelf());
  EXPECT_TRUE(cell->playBtn->activeSelf());
}

TEST_F(HomeWindowTest, ShortOfCoinsTheShortfallWindowOpensAndAWatchedVideoOpensTheSong) {
  UseSongs(8, [](int row, auto cell) {
    if (row == 2) cell("UnlockType") = "3";  // video, or coins beside it
  });
  OpenHome();
  // 10 coins against a price of 1000 force the shortfall path: the window opens, nothing is taken
  // and no run starts.
  records().SetGame_Coin(10);
  MainWndCell* cell = CellOf(kFirstId + 2);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->doubleUnlockCoinBtn->activeSelf());
  EXPECT_EQ(cell->doublePrice->text(), "1000");
  Click(cell->doubleUnlockCoinBtn);
  EXPECT_EQ(CountOf("NoEnoughCoinWnd " + std::to_string(kFirstId + 2)), 1);
  EXPECT_EQ(records().Game_Coin(), 10);
  EXPECT_FALSE(LevelManager::Instance()->isLoading());

  cell->OnBgButtonClick();  // the whole row of a rule-3 song does nothing
  EXPECT_EQ(video_, nullptr);
  // With another page set beforehand, the last check passes only if the steps that follow change
  // it to main.
  AnalyticDataHelper::page = Event_DataPage::result;
  Click(cell->unlockByAdBtn);
  ASSERT_EQ(video_, static_cast<IAdRewarded*>(cell));
  EXPECT_EQ(CountOf("button_click main 0 001"), 1);
  EXPECT_EQ(AnalyticDataHelper::adData.adPosition, "main_song");
  // Plays the part of the ad service by reporting an earned reward. After this call the song must
  // be open with the 10 coins untouched.
  video_->OnAdRewarded(true);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockSongList, kFirstId + 2, 0), 1);
  EXPECT_EQ(records().Game_Coin(), 10);
  EXPECT_TRUE(LevelManager::Instance()->isLoading());
  EXPECT_EQ(AnalyticDataHelper::page, Event_DataPage::main) << "the run's events name the home page";
}

TEST_F(HomeWindowTest, RemovingAFavouriteOnTheFavouritesTagRebuildsTheListAddingOneDoesNot) {
  UseSongs(8);
  records().SetRecordDataInt(RecordKey::CollectSongList, 1, kFirstId);
  const auto home = OpenHome();
  home->tags()[HomeTagList::kFavouritesTag]->SetIsOn(true);
  Step();
  EXPECT_EQ(ListedIds(), (std::vector<int>{kFirstId}));
  // The favourites list begins with a marker entry that has no song; the song sits behind it, and
  // ListedIds passes over the marker.
  ASSERT_TRUE(IsMarker(List().data().front(), MainWndCellType::diy));
  MainWndCell* cell = CellOf(kFirstId);
  ASSERT_NE(cell, nullptr);
  Click(cell->isColletBtn);
  // There is no Step in between: the click itself must rebuild the list's data, and removing the
  // last favourite leaves no songs.
  EXPECT_TRUE(ListedIds().empty());
  EXPECT_EQ(CountOf("button_click main " + std::to_string(kFirstId) + " 003"), 1);

  home->tags()[0]->SetIsOn(true);
  Step();
  MainWndCell* other = CellOf(kFirstId);
  Click(other->noColletBtn);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::CollectSongList, kFirstId, 0), 1);
  EXPECT_TRUE(other->isColletBtn->activeSelf());
  EXPECT_EQ(ListedIds().size(), 8u);
}

TEST_F(HomeWindowTest, TheBackToTopButtonFadesInFarDownAndTakesTheListBackUp) {
  UseSongs(kRows);
  OpenHome();
  Step(40);  // past the reveal after opening
  eng::CanvasGroup& button = *List().btnCanvas;
  // Two limits steer the button: it fades in above kShowTopButtonAbove and out below
  // kHideTopButtonBelow. The test crosses the first by one unit here and the second by one at the
  // end.
  Scroller().SetScrollPosition(MainWndList::kShowTopButtonAbove + 1);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(button.alpha(), 1);
  EXPECT_TRUE(button.blocksRaycasts());
  List().OnBtnClick();
  EXPECT_TRUE(List().backTopBtn->GetChild(0)->activeSelf()) << "the indicator shows while the list jumps";
  StepSeconds(1.2);
  // The top is the scroll position of data index 0 as the scroller works it out, which need not be
  // zero.
  EXPECT_FLOAT_EQ(Scroller().ScrollPosition(), Scroller().GetScrollPositionForDataIndex(0, eng::CellViewPosition::Before));
  EXPECT_FALSE(List().backTopBtn->GetChild(0)->activeSelf());
  EXPECT_FLOAT_EQ(button.alpha(), 0);
  Scroller().SetScrollPosition(MainWndList::kShowTopButtonAbove + 100);
  StepSeconds(0.15);
  Scroller().SetScrollPosition(MainWndList::kHideTopButtonBelow - 1);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(button.alpha(), 0);
}

}  // namespace
}  // namespace quor::test

namespace quor::test {
namespace {

// Adds an object pool to the scene before home opens, and counts the effects that section headers
// hang under their numbered roots.
class HomeSectionTest : public HomeWindowTest {
 protected:
  void SetUp() override {
    HomeWindowTest::SetUp();
    eng::GameObject::Create("Pools")->AddComponent<ObjectPooler>();
  }
  static int EffectsUnder(const MainWndCell& cell, int root) {
    eng::GameObject* r = cell.firstBg->Find("CommonRoot/RootEffect" + std::to_string(root));
    // -1 tells a missing root from one without children, so an exact count fails when the path is
    // absent.
    return r ? static_cast<int>(r->childCount()) : -1;
  }
};

TEST_F(HomeSectionTest, HeadersShowTheirLookAndSpawnTheirEffectsOnceHoweverOftenACellIsReused) {
  UseSongs(kRows, [](int row, auto cell) { cell("Section") = row == 0 ? "1" : row == 6 ? "3" : "0"; });
  const auto home = OpenHome();
  MainWndCell* first = CellOf(kFirstId);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->firstBg->activeSelf());
  EXPECT_EQ(first->sectionImage->spriteName(), "MainUIBG/section_01");
  EXPECT_EQ(EffectsUnder(*first, 1), 1);
  EXPECT_EQ(EffectsUnder(*first, 2), 1);
  EXPECT_EQ(EffectsUnder(*first, 3), 1);
  EXPECT_FALSE(first->firstBg->Find("CommonRoot/RootEffect5")->activeSelf());
  EXPECT_FALSE(home->WndObject()->Find(MainWnd::kChangeBgPath)->activeSelf()) << "section 1 is untinted";

  // Back and forth past the section-3 row: recycled cells show its header again and again.
  for (int pass = 0; pass < 4; ++pass) {
    ScrollToRow(6);
    ScrollToRow(30);
    ScrollToRow(0);
  }
  ScrollToRow(6);
  MainWndCell* third = CellOf(kFirstId + 6);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->firstBg->Find("CommonRoot/RootEffect5")->activeSelf());
  // Passing true takes in inactive cells as well, so effects left on a cell waiting for reuse are
  // counted too.
  for (MainWndCell* cell : home->WndObject()->GetComponentsInChildren<MainWndCell>(true))
    EXPECT_LE(EffectsUnder(*cell, 5), 2) << "effects pile up under a reused header";
  EXPECT_EQ(EffectsUnder(*third, 5), 2);

  // The tint takes kTintSeconds to change, so the colour is read once that time has passed. One
  // step of an 8-bit channel is 1/255, about 0.004, so a tolerance of 0.001 tells neighbouring
  // values apart; 0xD8 is 216/255, about 0.847.
  StepSeconds(MainWnd::kTintSeconds + 0.1);
  const eng::Image& tint = *home->WndObject()->Find(MainWnd::kChangeBgPath)->GetComponent<eng::Image>();
  EXPECT_TRUE(tint.gameObject()->activeSelf());
  EXPECT_NEAR(tint.color().r, 0xD8 / 255.0f, 1e-3);
  EXPECT_NEAR(tint.color().g, 0x4B / 255.0f, 1e-3);
  EXPECT_NEAR(tint.color().a, 0x80 / 255.0f, 1e-3) << "the tint keeps its alpha";

  home->tags()[1]->SetIsOn(true);  // no headers on other tags
  Step();
  for (eng::ListCellView* c : Scroller().ActiveCellViews())
    EXPECT_FALSE(static_cast<MainWndCell*>(c)->firstBg->activeSelf());
}

TEST_F(HomeSectionTest, ASectionWithoutALookShowsNoHeaderAndLeavesTheColoursAlone) {
  constexpr int kSectionWithoutLook = 99;
  UseSongs(kRows, [](int row, auto cell) { cell("Section") = row == 0 ? std::to_string(kSectionWithoutLook) : "0"; });
  // The test rests on section 99 having no entry in the table; should one be added, this stops the
  // test before the later checks mislead.
  ASSERT_EQ(MainUIDataManager::Instance()->GetItem(kSectionWithoutLook), nullptr);
  const auto home = OpenHome();
  MainWndCell* first = CellOf(kFirstId);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->firstBg->activeSelf());
  EXPECT_FALSE(home->mainUIData.has_value());
}

}  // namespace
}  // namespace quor::test

namespace quor::test {
namespace {

TEST_F(HomeWindowTest, TheRateUsWindowOpensAFrameAfterHomeWhenAFullStarDayAsksForIt) {
  struct Case {
    int fullStarsToday;
    bool opens;
  };
  for (const Case c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.fullStarsToday);
    UseSongs(8);
    int opened = 0;
    // The hook is static and refers to this pass's counter, so it is set again in each pass and
    // cleared at the end.
    MainWnd::openRateUs = [&opened] { ++opened; };
    // The records are written afresh in each pass, because an opening changes two of them: the
    // start count goes from 1 to 0 and the day's rate count from 2 to 1. Without an opening both
    // keep their values.
    records().SetRecordDataInt(RecordKey::StartGameForRateCount, 1, 0);
    records().SetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, c.fullStarsToday);
    records().SetRecordDataInt(RecordKey::IsGoRateUs, 0, 0);
    records().SetRecordDataForDayInt(RecordKey::RateTodayCount, 2);
    // Opened directly instead of through OpenHome, whose two steps would hide the wait checked
    // next.
    GlobalFunc::OpenWnd<MainWnd>();
    EXPECT_EQ(opened, 0) << "it waits a frame";
    Step(2);
    EXPECT_EQ(opened, c.opens ? 1 : 0);
    EXPECT_EQ(records().GetRecordDataInt(RecordKey::StartGameForRateCount, 0, 0), c.opens ? 0 : 1);
    EXPECT_EQ(records().GetRecordDataForDayInt(RecordKey::RateTodayCount, -1), c.opens ? 1 : 2);
    MainWnd::Instance()->Close();
    Step();
  }
  MainWnd::openRateUs = nullptr;
}

TEST_F(HomeWindowTest, TheDebugPanelOpensOnTheThresholdTapAndHidingStartsTheCountAgain) {
  UseSongs(8);
  int opened = 0;
  MainWnd::openDebug = [&opened] { ++opened; };
  const auto home = OpenHome();
  // The loop starts at 1 and so makes one tap fewer than the threshold: with a threshold of 5 it
  // taps four times and nothing opens.
  for (int i = 1; i < home->debugTapThreshold; ++i) home->OnDebugBtnClick();
  EXPECT_EQ(opened, 0);
  home->Hide();
  // Had Hide kept the count, this tap would be the one that reaches the threshold.
  home->OnDebugBtnClick();
  EXPECT_EQ(opened, 0);
  // Together with the tap above these make exactly the threshold, 1 + 4 = 5 in the same example.
  // The panel opens once and the count returns to 0.
  for (int i = 1; i < home->debugTapThreshold; ++i) home->OnDebugBtnClick();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(home->clickCount, 0);
  // The hook refers to the local counter, so it must not outlive the test.
  MainWnd::openDebug = nullptr;
}

}  // namespace
}  // namespace quor::test

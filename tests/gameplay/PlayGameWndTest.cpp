/*
 * Opens the real play window over a fixed song and checks which of its roots are active, what its
 * texts show and what it writes to the records, the run stage and the analytics lines. The fixture
 * prepares song 12 with a best score and two stars, and each test then opens the window and calls
 * its handlers directly or through its buttons. State is shared through singletons (window,
 * records, run data, run logic), so a record or stage that affects opening has to be set before
 * Open(). Analytics arrive as text lines in events_, which the tests count or search.
 */
#include "gameplay/PlayGameWnd.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RecordKey.h"
#include "core/tables/SongData.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/EndlessButton.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PausePage.h"
#include "engine/kernel/Time.h"
#include "gameplay/RunHooks.h"
#include "gameplay/RunScreens.h"
#include "gameplay/StartItem.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/RunEventLines.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

using ::testing::Contains;

class PlayGameWndTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Runs before any window is opened, because the tests fetch StartItem, PausePage and
    // EndlessButton as components of the opened window's objects.
    RegisterRunScreenComponents();
    RunHooks::Reset();
    // Reset comes first and the recorder second, so the sink installed here is the one in force
    // when the window opens. TearDown resets the hooks again, so no sink tied to this fixture's
    // events_ stays behind.
    RunHooks::Current().analytics.send = RecordRunEvents(events_);
    auto song = std::make_shared<SongData>();
    song->SongId = 12;
    song->Name = "Night Drive";
    song->Author = "Kit";
    song->StarProgess = {10000, 20000, 30000};
    GameDataMgr::Instance()->playSongData = song;
    // The setter takes key, value, id, while the getter takes key, id, default. Here 1234 is the
    // score and 12 the song; swapping them would compile and store 12 under id 1234.
    Records().SetRecordDataInt(RecordKey::SongBestScore, 1234, 12);
    Records().SetRecordDataInt(RecordKey::SongStarList, 2, 12);
  }
  void TearDown() override {
    RunHooks::Reset();
    ScreenTest::TearDown();
  }
  static RecordDataMgr& Records() { return *RecordDataMgr::Instance(); }
  // Returns a reference into the window singleton, good only while the window is open. A test that
  // closes the window holds the result of Instance() instead.
  static PlayGameWnd& Open() {
    GlobalFunc::OpenWnd<PlayGameWnd>();
    return *PlayGameWnd::Instance();
  }
  // A null object counts as inactive. Only the object's own flag is read, so a hidden parent does
  // not make this false.
  static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
  static StartItem* Start() {
    eng::GameObject* o = PlayGameWnd::Instance()->WndObject()->Find("StartItem");
    return o ? o->GetComponent<StartItem>() : nullptr;
  }
  // Compares whole lines, so the event name, the page and the song id must all match for a line to
  // count.
  int EventCount(const std::string& line) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), line));
  }
  std::vector<std::string> events_;
};

TEST_F(PlayGameWndTest, PrepareViewShowsTheSongTheBestScoreAndTheEarnedStars) {
  PlayGameWnd& w = Open();
  EXPECT_EQ(w.songName->text(), "Night Drive");
  EXPECT_EQ(w.author->text(), "Kit");
  EXPECT_THAT(w.prepareScore->text(), ::testing::EndsWith("<color=#FFD200>1234</color>"));
  ASSERT_EQ(w.prepareStar->childCount(), 3u);
  // Two stars are stored, so the lit child is active at places 0 and 1 and inactive at place 2.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(w.prepareStar->GetChild(i)->GetChild(0)->activeSelf(), i < 2) << i;
  EXPECT_TRUE(Active(w.prepareRoot));
  EXPECT_FALSE(Active(w.gameRoot));
  EXPECT_FALSE(Active(w.pauseRoot));
  EXPECT_FALSE(Active(w.shopRoot));
  EXPECT_EQ(w.page(), "ParePage");
  EXPECT_EQ(EventCount("page_show prepare 12"), 1);
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::LastGameMusic, 0, 0), 12);
  // A first game offers neither the life points nor the shop.
  EXPECT_FALSE(w.hpButton->gameObject()->activeSelf());
  EXPECT_FALSE(w.shopButton->gameObject()->activeSelf());
  EXPECT_EQ(w.hpList.size(), 5u);
}

TEST_F(PlayGameWndTest, TheShopOpensByItselfOnceAndTheRunDisplayStaysHidden) {
  // Marks the first game as played. Without this record the shop is not offered, which is what the
  // prepare view test checks.
  Records().SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
  // The shop moves the run to its own stage as soon as it shows.
  GameLogic::Instance()->SetStage(GameStage::PlayGameShop);
  PlayGameWnd& w = Open();
  EXPECT_TRUE(Active(w.shopRoot));
  EXPECT_FALSE(Active(w.prepareRoot));
  EXPECT_FALSE(Active(w.gameRoot));
  EXPECT_EQ(w.page(), "ParePage");
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::AutoOpenShop, 0, 0), 1);
  EXPECT_EQ(EventCount("page_show prepare 12"), 1);
  EXPECT_THAT(events_, Contains("button_click prepare 200"));
  // The prepare root was hidden behind the shop that opened by itself, so going back has to bring
  // it up as well as hide the shop.
  w.BackToPlayWnd();
  EXPECT_TRUE(Active(w.prepareRoot));
  EXPECT_FALSE(Active(w.shopRoot));
}

TEST_F(PlayGameWndTest, ReleasingTheStartButtonStartsPlayOnce) {
  PlayGameWnd& w = Open();
  StartItem* start = Start();
  ASSERT_NE(start, nullptr);
  eng::PointerEventData pointer;
  start->OnPointerDown(pointer);
  start->OnPointerExit(pointer);  // leaving the pressed button releases it
  // The exit has already released the button, so this up event is a second release. It must not
  // start another run, which the count of game_play lines below confirms.
  start->OnPointerUp(pointer);
  StepSeconds(0.2);
  EXPECT_EQ(GameLogic::Instance()->Stage(), GameStage::GamePlaying);
  EXPECT_FALSE(start->gameObject()->activeSelf());
  EXPECT_TRUE(Active(w.gameRoot));
  EXPECT_FALSE(Active(w.prepareRoot));
  EXPECT_EQ(w.page(), "PlayGamePage");
  EXPECT_EQ(EventCount("page_show ingame 12"), 1);
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::IsGuideFinish, 0, 0), 1);
  int plays = 0;
  // rfind with position 0 is a prefix test, and the bool adds 0 or 1. The space after 12 keeps a
  // song id such as 123 from matching.
  for (const auto& e : events_) plays += e.rfind("game_play 12 ", 0) == 0;
  EXPECT_EQ(plays, 1);
}

TEST_F(PlayGameWndTest, PauseAndBackSwapTheRunAndPauseRoots) {
  PlayGameWnd& w = Open();
  // Called straight from the prepare view, without starting a run. Going back still ends on the
  // game root and not on the prepare root.
  w.OnPauseBtnClick();
  EXPECT_TRUE(Active(w.pauseRoot));
  EXPECT_FALSE(Active(w.gameRoot));
  EXPECT_EQ(w.page(), "PausePage");
  w.OnPauseBack();
  EXPECT_FALSE(Active(w.pauseRoot));
  EXPECT_TRUE(Active(w.gameRoot));
  EXPECT_EQ(w.page(), "PlayGamePage");
  w.ShowSlider(false);
  EXPECT_FALSE(w.timeSlider->gameObject()->activeSelf());
}

struct ComboCase {
  int combo;
  float spacing;
  std::vector<bool> shown;  // digit places, the first one left
};

TEST_F(PlayGameWndTest, ComboDigitsHideLeadingZerosAndTightenWithMoreDigits) {
  PlayGameWnd& w = Open();
  // A zero is hidden only while no digit stands to its left: 10 keeps its last 0, 105 its middle
  // one, and a combo of 0 shows nothing. Spacing goes from -300 for one digit to -250 for two and
  // -200 for three or four. The closing 99 follows 1000, so it also proves that places shown
  // earlier are hidden again.
  const std::vector<ComboCase> cases = {
      {0, -300, {false, false, false, false}},  {7, -300, {false, false, false, true}},
      {10, -250, {false, false, true, true}},   {105, -200, {false, true, true, true}},
      {1000, -200, {true, true, true, true}},   {99, -250, {false, false, true, true}},
  };
  eng::GameObject* group = w.comboCountGroup1->gameObject();
  // Child 0 is not a digit place. The four places are children 1 to 4, hence the k + 1 in the
  // loop.
  ASSERT_EQ(group->childCount(), 5u);
  for (const ComboCase& c : cases) {
    GameDataMgr::Instance()->SetCombo(c.combo);
    w.ShowCombo(w.comboCountGroup1.Get());
    EXPECT_FLOAT_EQ(w.comboCountGroup1->spacing(), c.spacing) << c.combo;
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(group->GetChild(k + 1)->activeSelf(), c.shown[k]) << c.combo << " place " << k;
  }
}

TEST_F(PlayGameWndTest, LifeIconsFollowTheLifePointsAndTheVideoAddsTwo) {
  PlayGameWnd& w = Open();
  // One life point is the start: an unrewarded video leaves 1, a rewarded one gives 1 + 2 = 3, and
  // then icons 0 to 2 of the five are active.
  GameDataMgr::Instance()->SetHp(1);
  w.OnAdRewarded(false);
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 1);
  w.OnAdRewarded(true);
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 3);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(w.hpList[i]->activeSelf(), i < 3) << i;
  EXPECT_FALSE(w.hpButton->gameObject()->activeSelf());
}

TEST_F(PlayGameWndTest, EndlessModePlacesTheCrownsAndHidesTheStars) {
  PlayGameWnd& w = Open();
  // Taken before the mode changes, as the reference for the return to normal mode.
  const std::vector<eng::Vector2> before = {w.imageList[0]->GetComponent<eng::RectTransform>()->anchoredPosition()};
  // Nothing else is called on the window here: the change of mode alone must make it swap and
  // place its marks.
  GameLogic::Instance()->SetGameMode(GameMode::endless);
  const float xs[] = {-125, 125, 375};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(w.crownImageList[i]->activeSelf());
    EXPECT_FALSE(w.imageList[i]->activeSelf());
    const eng::Vector2 at = w.crownImageList[i]->GetComponent<eng::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, xs[i]);
    EXPECT_FLOAT_EQ(at.y, 7.4f);
  }
  // No music is loaded (length 0): back in normal mode the star marks keep their places.
  GameLogic::Instance()->SetGameMode(GameMode::normal);
  // Compared exactly, since a mark that was not moved keeps the very same value.
  EXPECT_EQ(w.imageList[0]->GetComponent<eng::RectTransform>()->anchoredPosition().x, before[0].x);
  EXPECT_TRUE(w.imageList[0]->activeSelf());
}

TEST_F(PlayGameWndTest, BackLeavesOnceAndSettlesTheRevivePacing) {
  Open();
  const auto w = PlayGameWnd::Instance();  // kept alive past the close
  // A starting value other than the expected 1 makes the effect of the first back visible.
  Records().showAdiRevive = -2;
  w->btnBack->onClick.Invoke();
  EXPECT_FALSE(PlayGameWnd::Exist());
  EXPECT_EQ(Records().showAdiRevive, 1);
  // The window no longer exists as the open instance, but the held one can still receive a call,
  // as from a late tap.
  w->OnBackBtnClick();  // a second tap changes nothing
  EXPECT_EQ(Records().showAdiRevive, 1);
}


TEST_F(PlayGameWndTest, PauseDuringARollbackResumesItWithoutASecondRollback) {
  PlayGameWnd& w = Open();
  GameLogic& logic = *GameLogic::Instance();
  // Set before the listener is added, so this change of stage does not appear in raised.
  logic.SetStage(GameStage::GameRollback);
  std::vector<GameStage> raised;
  const auto id = logic.OnStageChange.AddListener([&raised](GameStage s) { raised.push_back(s); });
  w.OnPauseBtnClick();
  EXPECT_TRUE(PausePage::pausePageOn);
  EXPECT_EQ(logic.Stage(), GameStage::GamePause);
  // The pause stops the engine's clock by setting the time scale to 0, and resuming must put it
  // back to 1 or nothing would move.
  EXPECT_EQ(eng::Time::timeScale(), 0);
  w.pauseRoot->GetComponent<PausePage>()->OnPlayClick();
  EXPECT_EQ(logic.Stage(), GameStage::GameRollback);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(Active(w.pauseRoot));
  EXPECT_TRUE(Active(w.gameRoot));
  EXPECT_FALSE(PausePage::pausePageOn);
  // Only the pause itself was raised: the rollback's start did not run again.
  EXPECT_EQ(raised, std::vector<GameStage>{GameStage::GamePause});
  // The listener writes to a local vector through a reference, so it has to go before that vector
  // does.
  logic.OnStageChange.RemoveListener(id);
}

TEST_F(PlayGameWndTest, TheModeToggleOffersEndlessOnAThreeStarSongAndKeepsItPerSong) {
  PlayGameWnd& w = Open();
  EndlessButton* toggle = w.endlessRoot->GetComponent<EndlessButton>();
  ASSERT_NE(toggle, nullptr);
  GameLogic& logic = *GameLogic::Instance();
  toggle->OnEndlessBtnClick();  // two stars: locked
  EXPECT_EQ(logic.GetGameMode(), GameMode::normal);
  // The default of -1 tells a mode that was never stored from a stored one, so a refused tap is
  // shown to write nothing.
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::SongListMode, 12, -1), -1);
  EXPECT_EQ(w.endlessRoot->Find("Tip")->GetComponent<eng::CanvasGroup>()->alpha(), 1);
  // The same toggle instance is used again, so it must read the star record at the tap and not
  // only when the window opens.
  Records().SetRecordDataInt(RecordKey::SongStarList, 3, 12);
  toggle->OnEndlessBtnClick();
  EXPECT_EQ(logic.GetGameMode(), GameMode::endless);
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::SongListMode, 12, -1), 1);
  EXPECT_TRUE(w.endlessRoot->Find("On")->activeSelf());
  EXPECT_TRUE(w.crownImageList[0]->activeSelf());  // the play screen re-placed its marks
  toggle->OnEndlessBtnClick();
  EXPECT_EQ(logic.GetGameMode(), GameMode::normal);
  EXPECT_FALSE(w.endlessRoot->Find("On")->activeSelf());
  EXPECT_TRUE(w.endlessRoot->Find("Off")->activeSelf());
}

}  // namespace
}  // namespace quor::test

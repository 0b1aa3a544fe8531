/*
 * Checks what the revive window does when a run ends: the counters and events it records, the
 * countdown that background taps shorten, and the row of crowns or stars it shows by game mode.
 * Each test sets the run's state in the shared managers first, because the window reads it while
 * opening, and then inspects the window's objects.
 */
#include "screens/ReviveWnd.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RecordKey.h"
#include "core/tables/SongData.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/RunHooks.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/RunEventLines.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

class ReviveWndTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RunHooks::Reset();
    // Analytics events are collected as text lines; Reset comes first so that no hook of an
    // earlier test stays in place.
    RunHooks::Current().analytics.send = RecordRunEvents(events_);
    // The window reads the song being played: its id 12 ends up in the page event.
    auto song = std::make_shared<SongData>();
    song->SongId = 12;
    song->StarProgess = {10000, 20000, 30000};
    GameDataMgr::Instance()->playSongData = song;
  }
  void TearDown() override {
    RunHooks::Reset();
    ScreenTest::TearDown();
  }
  static ReviveWnd& Open() {
    GlobalFunc::OpenWnd<ReviveWnd>();
    return *ReviveWnd::Instance();
  }
  // The mark itself stays in place; its first child is what shows that it was reached.
  static bool Reached(const eng::Ref<eng::GameObject>& mark) { return mark->GetChild(0)->activeSelf(); }
  std::vector<std::string> events_;
};

TEST_F(ReviveWndTest, OpeningCountsAStepAwayFromZeroAndRecordsTheDeath) {
  struct Case {
    int before, after;
  };
  // The counter grows in the direction of its sign, with zero counted upwards: 2 becomes 3, but -2
  // becomes -3.
  for (const Case c : {Case{0, 1}, Case{2, 3}, Case{-2, -3}}) {
    RecordDataMgr::Instance()->showAdiRevive = c.before;
    ReviveWnd& w = Open();
    EXPECT_EQ(RecordDataMgr::Instance()->showAdiRevive, c.after) << c.before;
    w.Close();
  }
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::IsFirstDeath, 0, 0), 1);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "page_show revive 12"), 3);
}

TEST_F(ReviveWndTest, BackgroundTapsTakeASecondEachOffTheCountdown) {
  GameLogic::Instance()->SetReviveTime(5);
  ReviveWnd& w = Open();
  // No frame is stepped between setting and reading the time, so the drop from 5 to 2 comes from
  // the three taps alone.
  for (int i = 0; i < 3; ++i) w.bgBtn->onClick.Invoke();
  EXPECT_FLOAT_EQ(GameLogic::Instance()->ReviveTime(), 2);
}

TEST_F(ReviveWndTest, EndlessDeathShowsTheCrownsReachedByLevel) {
  struct Case {
    int level, reached;
  };
  GameLogic::Instance()->SetGameMode(GameMode::endless);
  // Three crowns exist, so levels above 3 still show three reached.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{4, 3}, Case{5, 3}}) {
    GameLogic::Instance()->SetEndlessNowLevel(c.level);
    ReviveWnd& w = Open();
    EXPECT_FALSE(w.imageRoot->activeSelf());
    EXPECT_TRUE(w.crownRoot->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Reached(w.crownList[i]), i < c.reached) << c.level << " crown " << i;
    EXPECT_FLOAT_EQ(w.crownList[2]->GetComponent<eng::RectTransform>()->anchoredPosition().x, 375);
    w.Close();
  }
}

TEST_F(ReviveWndTest, NormalDeathShowsTheStarsEarned) {
  // One earned star marks the first image only; the second must stay unmarked.
  GameDataMgr::Instance()->SetGameStar(1);
  ReviveWnd& w = Open();
  EXPECT_TRUE(w.imageRoot->activeSelf());
  EXPECT_FALSE(w.crownRoot->activeSelf());
  EXPECT_TRUE(Reached(w.imageList[0]));
  EXPECT_FALSE(Reached(w.imageList[1]));
  EXPECT_FALSE(w.tip->gameObject()->activeSelf());
}

}  // namespace
}  // namespace quor::test

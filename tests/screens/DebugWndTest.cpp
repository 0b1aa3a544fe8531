// The debug panel: its items, the help line, and the actions that read their own input field.
#include "screens/debug/DebugWnd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/FPSUtil.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/store/Prefs.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "screens/debug/DebugActions.h"
#include "screens/debug/LogConsole.h"
#include "tests/screens/SettingsFixture.h"
#include "ui/widgets/ParmsButton.h"

namespace quor::test {
namespace {

// Each test starts with the panel open. Press drives an action the way a user would, and Help
// reads back the message that the action left.
class DebugWndTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // A known starting rate, so the frame rate test can tell a refused input (still 60) from an
    // accepted one.
    eng::Application::SetTargetFrameRate(60);
    GlobalFunc::OpenWnd<DebugWnd>();
    wnd_ = DebugWnd::Instance();
  }
  void TearDown() override {
    // These flags are static and outlive the panel, so they are switched off here for the tests
    // that follow.
    AutoMove::useAutoMove = false;
    AutoMove::outCancelAuto = false;
    eng::Application::SetTargetFrameRate(-1);
    // Gives up the fixture's share of the panel before the base class tears down.
    wnd_.reset();
    SettingsTest::TearDown();
  }
  DebugItem& Item(DebugAttributeType type) {
    const auto& items = wnd_->items();
    // Entries may be null, so each is checked before its type is read.
    const auto it = std::find_if(items.begin(), items.end(), [type](const auto& i) { return i && i->m_type == type; });
    EXPECT_NE(it, items.end());
    return **it;
  }
  // Types the text into the item's own field and presses its button.
  void Press(DebugAttributeType type, const std::string& input = "") {
    DebugItem& item = Item(type);
    // The default empty text is written as well, so pressing without an input wipes whatever an
    // earlier press left in that field.
    if (item.inputField) item.inputField->SetText(input);
    Tap(item.uiBtn);
  }
  std::string Help() const { return wnd_->help->text(); }
  // The fade is read from the canvas group's alpha, separately from the text.
  float HelpAlpha() const { return wnd_->canvasG->alpha(); }

  std::shared_ptr<DebugWnd> wnd_;
};

TEST_F(DebugWndTest, OpeningMakesOneItemPerActionInOrderWithInputOnlyForNumberActions) {
  const auto& items = wnd_->items();
  // Must hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(items.size(), kDebugAttributes.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(kDebugAttributes[i].attrName);
    ASSERT_TRUE(items[i]);
    EXPECT_EQ(items[i]->m_type, kDebugAttributes[i].type);
    EXPECT_EQ(items[i]->uiText->text(), kDebugAttributes[i].attrName);
    // Every item has a field object, but it is active only from kInputTypes upwards. The enum's
    // numeric order decides this, so a new action that needs input must have a value at or above
    // that mark.
    EXPECT_EQ(items[i]->inputField->gameObject()->activeSelf(), static_cast<int>(kDebugAttributes[i].type) >= kInputTypes);
    EXPECT_TRUE(items[i]->gameObject()->activeSelf());
  }
  EXPECT_EQ(wnd_->showChannel->text(), DebugWnd::ChannelLine());
  // The trailing space in the searched text ends the number, so a value such as 0.255 would not
  // match.
  EXPECT_NE(DebugWnd::ChannelLine().find("default/0.25 "), std::string::npos) << DebugWnd::ChannelLine();
}

TEST_F(DebugWndTest, TheFrameRateActionTakesTenOrMoreFromItsOwnField) {
  wnd_->inputField->SetText("45");  // the window's field is not the one read
  // Nine lies just below the limit. Both it and the non-number "x" must leave the rate at 60 and
  // the help line empty.
  Press(DebugAttributeType::SetFrameRate, "9");
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  EXPECT_EQ(Help(), "");
  Press(DebugAttributeType::SetFrameRate, "x");
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  Press(DebugAttributeType::SetFrameRate, "30");
  EXPECT_EQ(eng::Application::targetFrameRate(), 30);
  EXPECT_EQ(Help(), "帧率：30");
}

TEST_F(DebugWndTest, TheChannelActionTakesOnlyARowOfTheTable) {
  const auto rows = ChannelDataManager::Instance()->GetAllItem();
  // Row 1 is the one selected below, so the table needs at least two rows.
  ASSERT_TRUE(rows && rows->size() > 1);
  RecordDataMgr& records = *RecordDataMgr::Instance();
  const std::string before = records.GameChannel();
  // The input is a zero-based row index, so the row count is the first value past the end: with
  // three rows, "0" to "2" are valid and "3" is refused.
  Press(DebugAttributeType::ChangeChannel, std::to_string(rows->size()));
  EXPECT_EQ(records.GameChannel(), before);
  EXPECT_EQ(Help(), "");
  Press(DebugAttributeType::ChangeChannel, "-1");
  EXPECT_EQ(records.GameChannel(), before);
  Press(DebugAttributeType::ChangeChannel, "1");
  // One accepted press has to reach four places: the record, the stored preference, the help line
  // and the channel label.
  EXPECT_EQ(records.GameChannel(), (*rows)[1].Name);
  EXPECT_EQ(eng::Prefs::Current().GetString(RecordKey::GameChannel, ""), (*rows)[1].Name);
  EXPECT_EQ(Help(), "切换渠道:" + (*rows)[1].Name);
  EXPECT_NE(wnd_->showChannel->text().find("当前渠道：" + (*rows)[1].Name), std::string::npos);
}

TEST_F(DebugWndTest, TheRevenueActionShowsTheTotalAlsoForTextThatIsNoNumber) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  Press(DebugAttributeType::AddTotalRevenue, "0.5");
  EXPECT_DOUBLE_EQ(records.Total_Ads_Revenue(), 0.5);
  EXPECT_EQ(Help(), "当前太极累计价值： 0.5");
  // Text that is no number adds nothing, yet the help line still shows the total, whereas a
  // refused frame rate leaves no message.
  Press(DebugAttributeType::AddTotalRevenue, "abc");
  EXPECT_DOUBLE_EQ(records.Total_Ads_Revenue(), 0.5);
  EXPECT_EQ(Help(), "当前太极累计价值： 0.5");
}

TEST_F(DebugWndTest, CoinAndStarActionsAddThroughTheRecords) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  Press(DebugAttributeType::AddCoin1000);
  EXPECT_EQ(records.Game_Coin(), 1000);
  EXPECT_EQ(Help(), "加1000钻");
  Press(DebugAttributeType::AddCoinx, "25");
  // 1000 from the first press plus 25 from the field. Reading the preference shows that the sum
  // was stored too.
  EXPECT_EQ(eng::Prefs::Current().GetInt(RecordKey::Coin, 0), 1025);
  EXPECT_EQ(Help(), "加钻石25");
  Press(DebugAttributeType::AddStar, "7");
  EXPECT_EQ(records.Game_Star(), 7);
  EXPECT_EQ(Help(), "加星星7");
  // Unreadable input adds nothing, so the count stays at 7.
  Press(DebugAttributeType::AddStar, "seven");
  EXPECT_EQ(records.Game_Star(), 7);
}

TEST_F(DebugWndTest, TheSongActionsUnlockEverySongAndGiveThreeStars) {
  const auto songs = SongDataManager::Instance()->GetAllItem();
  // Without this check an empty table would let both loops pass without testing anything.
  ASSERT_TRUE(songs && !songs->empty());
  Press(DebugAttributeType::UnlockAllSong);
  EXPECT_EQ(Help(), "歌曲已全部解锁");
  for (const SongData& song : *songs) {
    // Each song has its own key, built from the list's key and the SongId. The stars must still be
    // 0 here, which shows that unlocking alone does not touch them.
    EXPECT_EQ(eng::Prefs::Current().GetInt(RecordDataMgr::GetKey(RecordKey::UnlockSongList, song.SongId), 0), 1);
    EXPECT_EQ(eng::Prefs::Current().GetInt(RecordDataMgr::GetKey(RecordKey::SongStarList, song.SongId), 0), 0);
  }
  Press(DebugAttributeType::AllUnlockThreeStar);
  for (const SongData& song : *songs)
    EXPECT_EQ(eng::Prefs::Current().GetInt(RecordDataMgr::GetKey(RecordKey::SongStarList, song.SongId), 0), 3);
}

TEST_F(DebugWndTest, FlagActionsToggleTheirFlags) {
  Press(DebugAttributeType::AutoMove);
  EXPECT_TRUE(AutoMove::useAutoMove);
  EXPECT_FALSE(AutoMove::outCancelAuto);
  EXPECT_EQ(Help(), "自动跑开了");
  // This action does more than clear useAutoMove: it also sets outCancelAuto, which the plain one
  // leaves false.
  Press(DebugAttributeType::AutoMoveWithClose);
  EXPECT_FALSE(AutoMove::useAutoMove);
  EXPECT_TRUE(AutoMove::outCancelAuto);
  EXPECT_EQ(Help(), "自动跑关了");
  // Fixes the starting level, so the first press must go to Low and the second back to High.
  GameDataMgr::Instance()->pLevel = PerformanceLevel::High;
  Press(DebugAttributeType::PerformanceSwitch);
  EXPECT_EQ(GameDataMgr::Instance()->pLevel, PerformanceLevel::Low);
  EXPECT_EQ(Help(), "最低性能模式");
  Press(DebugAttributeType::PerformanceSwitch);
  EXPECT_EQ(Help(), "高性能模式");
  RecordDataMgr& records = *RecordDataMgr::Instance();
  Press(DebugAttributeType::GreenBack);
  Press(DebugAttributeType::GreenItem);
  EXPECT_TRUE(records.showGreen && records.showGreenItem);
  GameLog::DebugLevel = EDebugLevel::Exception;
  Press(DebugAttributeType::ShowLog);
  EXPECT_EQ(GameLog::DebugLevel, EDebugLevel::Debug);
  // The log level is static and TearDown does not reset it, so the test puts it back itself.
  GameLog::DebugLevel = EDebugLevel::Exception;
}

TEST_F(DebugWndTest, TheFrameRateOverlayIsMadeAndThenRemoved) {
  Press(DebugAttributeType::ShowFrameRate);
  EXPECT_EQ(Help(), "显示FPS");
  eng::GameObject* overlay = eng::Engine::Find(DebugActions::kFrameRateObject);
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->GetComponent<FPSUtil>());
  Press(DebugAttributeType::ShowFrameRate);
  EXPECT_EQ(Help(), "不显示FPS");
  // The overlay is looked up again only after a frame has run, so its removal need not be
  // immediate.
  Step();
  EXPECT_FALSE(eng::Engine::Find(DebugActions::kFrameRateObject));
}

TEST_F(DebugWndTest, TheHelpLineFadesOutOverThreeSecondsAndANewMessageStartsItAgain) {
  // A fixed frame time turns steps into seconds: 15 steps are 1.5 s, half of the fade, where alpha
  // should be near 0.5. The bounds of 0.3 and 0.7 leave room for rounding.
  SetDelta(0.1f);
  EXPECT_EQ(HelpAlpha(), 0);
  Press(DebugAttributeType::AddCoin1000);
  EXPECT_EQ(HelpAlpha(), 1);
  Step(15);
  EXPECT_GT(HelpAlpha(), 0.3f);
  EXPECT_LT(HelpAlpha(), 0.7f);
  Press(DebugAttributeType::AddCoin1000);
  EXPECT_EQ(HelpAlpha(), 1);
  // 3.1 s after the second press, one step more than the fade needs, so rounding cannot leave a
  // trace of alpha.
  Step(31);
  EXPECT_EQ(HelpAlpha(), 0);
}

TEST_F(DebugWndTest, TheSongTablePageListsTheVariantsAndSwitchesTheTable) {
  Press(DebugAttributeType::ReloadConfig);
  DebugDoorPopPage* page = wnd_->debugPage.Get();
  ASSERT_TRUE(page && page->gameObject()->activeInHierarchy());
  ASSERT_EQ(page->itemList.size(), SongDataManager::tableList.size());
  ParmsButton* second = page->itemList[1]->GetComponentInChildren<ParmsButton>();
  ASSERT_TRUE(second);
  EXPECT_EQ(page->itemList[1]->GetComponentInChildren<eng::Text>()->text(), SongDataManager::tableList[1]);
  // Invokes the button's string event directly with the table's name, which the page must pass on
  // to debugStr.
  second->onStrClick.Invoke(std::string(SongDataManager::tableList[1]));
  EXPECT_EQ(SongDataManager::debugStr, SongDataManager::tableList[1]);
  // The choice is static and would otherwise carry over into later tests.
  SongDataManager::debugStr.clear();
  Tap(page->closeButton);
  // Closing only deactivates the page, so its object can still be asked.
  EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(DebugWndTest, TheLogConsoleShowsTheNewestGameLogLines) {
  GameLog::DebugLevel = EDebugLevel::Debug;
  GameLog::Info("a line for the console");
  // The console is opened after the line was logged, so it has to show earlier lines and not just
  // new ones.
  Press(DebugAttributeType::ShowLogLibrary);
  eng::GameObject* console = eng::Engine::Find(LogConsole::kObjectName);
  ASSERT_TRUE(console);
  const LogConsole* shown = console->GetComponent<LogConsole>();
  EXPECT_NE(shown->text()->text().find("a line for the console"), std::string::npos);
  GameLog::DebugLevel = EDebugLevel::Exception;
}

TEST_F(DebugWndTest, TheCloseButtonClosesThePanel) {
  Tap(wnd_->closeBtn);
  // Checked without a Step, while wnd_ still holds the panel, so Exist must turn false even though
  // the object is alive.
  EXPECT_FALSE(DebugWnd::Exist());
}

}  // namespace
}  // namespace quor::test

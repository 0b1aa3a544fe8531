/*
 * Follows the shop tab's red dot through the real home window: hidden at start-up, shown when home
 * reopens after result screens, hidden once the shop tab is selected and still hidden on the next
 * open.
 */
#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "engine/kernel/GameObject.h"
#include "screens/MainWnd.h"
#include "screens/NoticePointManager.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/window/GlobalFunc.h"

namespace {

class MainWndShopDotTest : public quor::test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The manager is a singleton that holds registered dots, so it is dropped before and after
    // each test to keep one window's dot from reaching the next.
    NoticePointManager::DestroyInstanceForTest();
  }
  void TearDown() override {
    NoticePointManager::DestroyInstanceForTest();
    ScreenTest::TearDown();
  }
  static eng::GameObject* dot() { return MainWnd::Instance()->WndObject()->Find(MainWnd::kShopRedPointPath); }
};

TEST_F(MainWndShopDotTest, TheShopDotShowsOnHomeAfterAResultScreenAndHidesOnceTheShopIsOpened) {
  GlobalFunc::OpenWnd<MainWnd>();
  ASSERT_NE(dot(), nullptr);
  EXPECT_FALSE(dot()->activeSelf());  // right after start-up
  RecordDataMgr::Instance()->ShowResultCount = 2;
  MainWnd::Instance()->Hide();
  GlobalFunc::OpenWnd<MainWnd>();
  EXPECT_TRUE(dot()->activeSelf());
  MainWnd::Instance()->OnShopTabSelected();
  EXPECT_FALSE(dot()->activeSelf());
  MainWnd::Instance()->Hide();
  GlobalFunc::OpenWnd<MainWnd>();
  EXPECT_FALSE(dot()->activeSelf());
}

}  // namespace

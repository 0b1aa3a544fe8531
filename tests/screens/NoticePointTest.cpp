/*
 * Tests the rules for notice dots directly on the manager, with a bare object in place of a
 * window's dot. A dot is registered under a type, shown on request if the session's result screens
 * and today's record allow it, and hidden and recorded when clicked. The record is kept per day,
 * so the date is part of the state under test.
 */
#include "screens/NoticePointManager.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "engine/kernel/DateTime.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/WallClock.h"
#include "tests/harness/RunWorld.h"

namespace {

class NoticePointTest : public quor::test::RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    // A fixed date makes the record key below predictable.
    SetToday(eng::DateTime(2026, 3, 9));
    NoticePointManager::DestroyInstanceForTest();
    dot_ = eng::GameObject::Create("RedPoint");
    dot_->SetActive(false);
    points().RegisterPoint(NoticeType::ShopTag, dot_);
  }
  void TearDown() override {
    // The manager goes first, so it never holds a pointer to a destroyed dot.
    NoticePointManager::DestroyInstanceForTest();
    eng::DestroyImmediate(dot_);
    RunWorld::TearDown();
  }
  static NoticePointManager& points() { return *NoticePointManager::Instance(); }
  eng::GameObject* dot_ = nullptr;
};

TEST_F(NoticePointTest, TheShopDotWaitsForAResultScreenAndOnceSeenStaysAwayUntilTomorrow) {
  points().ShowNoticePoint(NoticeType::ShopTag);
  EXPECT_FALSE(dot_->activeSelf());  // no result screen yet this session
  RecordDataMgr::Instance()->ShowResultCount = 2;
  points().ShowNoticePoint(NoticeType::ShopTag);
  EXPECT_TRUE(dot_->activeSelf());

  points().SetPointClick(NoticeType::ShopTag);
  EXPECT_FALSE(dot_->activeSelf());
  // The key joins the type name and the date as month/day/year without leading zeros.
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt("NoticePoint_ShopTag_3/9/2026", 0, 0), 1);
  points().ShowNoticePoint(NoticeType::ShopTag);
  EXPECT_FALSE(dot_->activeSelf());

  // On the next day the key is a different one, so yesterday's click no longer counts and the dot
  // returns.
  eng::WallClock::Advance(eng::TimeSpan::FromDays(1));
  points().ShowNoticePoint(NoticeType::ShopTag);
  EXPECT_TRUE(dot_->activeSelf());
}

TEST_F(NoticePointTest, TheFirstDotOfATypeWinsAndThePlayScreenDotNeverShows) {
  eng::GameObject* other = eng::GameObject::Create("Other");
  other->SetActive(false);
  // ShopTag already has a dot from SetUp, so this second registration is ignored and dot_ stays
  // the one that is shown.
  points().RegisterPoint(NoticeType::ShopTag, other);
  points().RegisterPoint(NoticeType::PlayGameShop, other);
  RecordDataMgr::Instance()->ShowResultCount = 3;
  points().ShowNoticePoint(NoticeType::PlayGameShop);
  EXPECT_FALSE(other->activeSelf());
  points().ShowNoticePoint(NoticeType::ShopTag);
  EXPECT_TRUE(dot_->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  eng::DestroyImmediate(other);
  points().SetPointClick(NoticeType::PlayGameShop);  // its dot is gone: nothing recorded
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataForDayInt("NoticePoint_PlayGameShop", 0), 0);
}

TEST_F(NoticePointTest, ClearingForgetsEveryDot) {
  RecordDataMgr::Instance()->ShowResultCount = 2;
  // The result count alone would allow the dot; it stays hidden because its registration is gone.
  points().ClearPointDict();
  points().ShowNoticePoint(NoticeType::ShopTag);
  EXPECT_FALSE(dot_->activeSelf());
}

}  // namespace

/*
 * Opens the home window on its shop tab and checks what the page shows, stores and tracks as the
 * player previews, buys, earns or equips a skin. Tests call the page's handlers directly, and feed
 * ad results in by hand instead of playing a video. They check both the live objects and the saved
 * preferences, so a purchase counts only once it has reached the store. The last tests cover the
 * carousel and the drag pager, whose index arithmetic is checked with plain numbers.
 */
#include "screens/shop/ShopPage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameSeams.h"
#include "core/RecordKey.h"
#include "engine/store/Prefs.h"
#include "gameplay/SkinRecords.h"
#include "screens/MainWnd.h"
#include "screens/shop/PageList.h"
#include "screens/shop/ShopPageHost.h"
#include "services/AnalyticDataHelper.h"
#include "tests/screens/ShopFixture.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

class ShopPageTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Stands in for the shortfall window: only the skin id is noted, so a test can tell whether
    // and for which skin it was asked for. The lambda captures this, so it must not outlive the
    // test.
    GameSeams::openNoEnoughCoinWndForSkin = [this](const SkinData& skin) { noCoinSkins_.push_back(skin.SkinId); };
  }
  void TearDown() override {
    // Cleared before the base teardown, as the hook is global and would otherwise point into a
    // destroyed fixture.
    GameSeams::openNoEnoughCoinWndForSkin = nullptr;
    ShopTest::TearDown();
  }
  // The home window with its shop tab selected.
  ShopPage& OpenPage() {
    GlobalFunc::OpenWnd<MainWnd>();
    // The page is looked up only after its tab is selected, and one step runs before a test gets
    // hold of it.
    SelectTab(kShopTab);
    eng::GameObject* page = MainWnd::Instance()->WndObject()->Find(std::string(MainWnd::kShopPagePath) + "/" +
                                                                    ShopPageHost::kTemplateName);
    EXPECT_NE(page, nullptr);
    Step();
    return *page->GetComponent<ShopPage>();
  }
  static constexpr int kSongsTab = 0, kShopTab = 1;
  static void SelectTab(int tab) { MainWnd::Instance()->tabs().at(tab)->SetIsOn(true); }
  // A null button reference counts as hidden, just like an inactive one.
  static bool Shown(const eng::Ref<eng::Button>& b) { return b && b->gameObject()->activeSelf(); }
  // Reads the preferences directly, past the record manager's own state. The default of -1 tells a
  // key that was never written from one stored as 0.
  static int Stored(std::string_view key, int id = 0) {
    return eng::Prefs::Current().GetInt(RecordDataMgr::GetKey(key, id), -1);
  }
  // Puts a custom background in use, so a test can see the flag fall back to 0 when a skin is
  // gained and stay at 1 when it is not.
  void UseCustomBackground() {
    Records().SetRecordDataInt(RecordKey::UseDiyTex, 1, 0);
    Records().SetRecordDataStr(RecordKey::UseDiyTexPath, "/pictures/bg.png", 0);
  }
  std::vector<int> noCoinSkins_;
};

TEST_F(ShopPageTest, TheButtonsFollowThePreviewedSkinsPriceAndOwnership) {
  struct Case {
    int skin;
    bool unlocked;
    int equipped;
    bool video, coin, use, inUse;
  };
  // At most one of the four controls shows per row. The free skin counts as owned although its
  // unlock record is 0, and an owned skin shows either use or in-use depending on what is
  // equipped.
  const Case cases[] = {
      {kFreeSkin, false, kCoinSkin, false, false, true, false},
      {kFreeSkin, false, kFreeSkin, false, false, false, true},
      {kCoinSkin, false, kFreeSkin, false, true, false, false},
      {kCoinSkin, true, kFreeSkin, false, false, true, false},
      {kCoinSkin, true, kCoinSkin, false, false, false, true},
      {kVideoSkin, false, kFreeSkin, true, false, false, false},
      {kVideoSkin, true, kFreeSkin, false, false, true, false},
      {kGamesSkin, false, kFreeSkin, false, false, false, false},  // earned by games: nothing to press
      {kGamesSkin, true, kFreeSkin, false, false, true, false},
  };
  ShopPage& page = OpenPage();
  for (const Case& c : cases) {
    // Records are written before the preview is set, and no refresh is called by hand. The first
    // two rows both preview skin 1 and differ only in what is equipped, so the refresh cannot
    // depend on the previewed id changing.
    Records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, c.unlocked ? 1 : 0, c.skin);
    SkinRecords::Equip(c.equipped);
    Skins().SetPreviewSkinId(c.skin);
    const std::string where = "skin " + std::to_string(c.skin) + (c.unlocked ? " unlocked" : " locked");
    EXPECT_EQ(Shown(page.adBtn), c.video) << where;
    EXPECT_EQ(Shown(page.coinBtn), c.coin) << where;
    EXPECT_EQ(Shown(page.useBtn), c.use) << where;
    EXPECT_EQ(page.inuseBtn->activeSelf(), c.inUse) << where;
    // The price label is checked only where the coin button shows.
    if (c.coin) {
      EXPECT_EQ(page.coinUnlockNum->text(), std::to_string(kCoinPrice));
    }
  }
}

TEST_F(ShopPageTest, ExactCoinsBuyEquipAndDropTheCustomBackgroundOnce) {
  UseCustomBackground();
  // The boundary case: 800 coins against a price of 800 must pass and leave 0, so the comparison
  // includes equality.
  Records().SetGame_Coin(kCoinPrice);
  ShopPage& page = OpenPage();
  Skins().SetPreviewSkinId(kCoinSkin);
  page.OnCoinBtnClick();
  EXPECT_EQ(Records().Game_Coin(), 0);
  EXPECT_EQ(Stored(RecordKey::Coin), 0);
  EXPECT_EQ(Stored(RecordKey::SelectedRoleSkin), kCoinSkin);
  EXPECT_EQ(Stored(RecordKey::UnlockRoleSkinList, kCoinSkin), 1);
  EXPECT_EQ(Stored(RecordKey::UseDiyTex), 0);
  // Tracked lines are compared whole, so an extra property or another value would make the count
  // 0.
  EXPECT_EQ(TrackedCount("coinunlock_success page=shop skin_id=2"), 1);
  EXPECT_EQ(TrackedCount("button_click page=shop button_id=002"), 1);
  EXPECT_TRUE(page.inuseBtn->activeSelf());
  EXPECT_FALSE(Shown(page.coinBtn));
  EXPECT_TRUE(noCoinSkins_.empty());
  EXPECT_EQ(CountOf("sound sound_2001"), 1);
}

TEST_F(ShopPageTest, TooFewCoinsOpenTheNotEnoughCoinsWindowAndChangeNothing) {
  // One coin short, 799 against 800, the nearest balance that must be refused.
  Records().SetGame_Coin(kCoinPrice - 1);
  ShopPage& page = OpenPage();
  Skins().SetPreviewSkinId(kCoinSkin);
  page.OnCoinBtnClick();
  EXPECT_EQ(noCoinSkins_, (std::vector<int>{kCoinSkin}));
  EXPECT_EQ(Records().Game_Coin(), kCoinPrice - 1);
  // -1 rather than 0: a refused purchase does not write the unlock or selection record at all.
  EXPECT_EQ(Stored(RecordKey::UnlockRoleSkinList, kCoinSkin), -1);
  EXPECT_EQ(Stored(RecordKey::SelectedRoleSkin), -1);
  EXPECT_EQ(TrackedCount("coinunlock_success page=shop skin_id=2"), 0);
  EXPECT_TRUE(Shown(page.coinBtn));
  EXPECT_EQ(CountOf("sound sound_2001"), 1);
}

TEST_F(ShopPageTest, AWatchedVideoUnlocksAndEquipsAndASkippedOneChangesNothing) {
  UseCustomBackground();
  ShopPage& page = OpenPage();
  Skins().SetPreviewSkinId(kVideoSkin);
  page.OnAdBtnClick();
  EXPECT_EQ(TrackedCount("button_click page=shop button_id=001"), 1);
  EXPECT_EQ(TrackedCount("ads_request page=shop event_situation=3 ads_type=2"), 1);
  EXPECT_EQ(AnalyticDataHelper::adData.adPosition, "shop_skin");
  EXPECT_EQ(AnalyticDataHelper::adData.adPositionType, "shopSkin");
  // The click leaves the ad manager knowing what is being earned and which object gets the result.
  // The test then plays the manager's part by calling that object.
  EXPECT_EQ(ads_->rewardType, AdType::UnlockSkin);
  EXPECT_EQ(ads_->source.Get(), &page);

  // The skipped result comes first on the same page, which shows that it neither unlocks anything
  // nor spoils the later reward.
  page.OnAdRewarded(false);
  EXPECT_EQ(Stored(RecordKey::UnlockRoleSkinList, kVideoSkin), -1);
  EXPECT_EQ(Stored(RecordKey::UseDiyTex), 1);
  EXPECT_TRUE(Shown(page.adBtn));

  page.OnAdRewarded(true);
  EXPECT_EQ(Stored(RecordKey::UnlockRoleSkinList, kVideoSkin), 1);
  EXPECT_EQ(Stored(RecordKey::SelectedRoleSkin), kVideoSkin);
  EXPECT_EQ(Stored(RecordKey::UseDiyTex), 0);
  EXPECT_EQ(Skins().PreviewSkinId(), kVideoSkin);
  EXPECT_EQ(TrackedCount("advunlock_sucess page=shop event_situation=3 item_id=3"), 1);
  EXPECT_TRUE(page.inuseBtn->activeSelf());
}

TEST_F(ShopPageTest, TheEquippedChoiceSurvivesARestartAndPreviewsResetToIt) {
  ShopPage& page = OpenPage();
  Skins().SetPreviewSkinId(kGamesSkin);
  // The unlock is written after the preview was set, so the page is refreshed by hand before the
  // use button is pressed.
  Records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, kGamesSkin);
  page.RrefreshSkinData();
  page.OnUseBtnClick();
  EXPECT_EQ(Stored(RecordKey::SelectedRoleSkin), kGamesSkin);

  // The next Instance() call builds a new manager, so the equipped skin can only come from the
  // preferences. The test keeps no reference to the old manager across this line.
  RecordDataMgr::DestroyInstanceForTest();  // a new process reads the store
  Skins().SetPreviewSkinId(kVideoSkin);     // left previewing another skin
  // The shop tab is already on, so another one is selected first to make the shop open again.
  SelectTab(kSongsTab);
  SelectTab(kShopTab);
  EXPECT_EQ(Skins().PreviewSkinId(), kGamesSkin);
  EXPECT_TRUE(page.inuseBtn->activeSelf());
  EXPECT_FALSE(Shown(page.useBtn));
}

TEST_F(ShopPageTest, TheCarouselPadsToFiveAndCentresThePreviewedSkin) {
  ShopPage& page = OpenPage();
  ShopWndList& list = *page.shopWndList;
  ASSERT_EQ(list.data.size(), 5u);
  // Skins 1 to 4 fill indexes 0 to 3, and index 4 is an empty optional that stands for the filler.
  EXPECT_FALSE(list.data[4].has_value()) << "one filler after the four skins";
  EXPECT_EQ(list.shopPreviewList.size(), 4u);
  EXPECT_EQ(list.selectIndex, 3) << "skin 1 at index 0 sits in the middle of five";
  struct Case {
    int index, entries, jump;
  };
  // The list wraps, and the jump index is the entry two places before the centred one: 0 of 7
  // gives 0 - 2 + 7 = 5, 2 of 7 gives 0, and 0 of 5 gives 3, so the view runs 3, 4, 0, 1, 2.
  for (const Case& c : {Case{0, 7, 5}, Case{1, 7, 6}, Case{2, 7, 0}, Case{6, 7, 4}, Case{0, 5, 3}})
    EXPECT_EQ(ShopWndList::CentreJumpIndex(c.index, c.entries), c.jump) << c.index << " of " << c.entries;

  // The carousel coming to rest on a skin previews it; on the filler nothing changes.
  list.OnScrollEnd(2);
  // Index 2 holds skin 3, as the ids start at 1 and the indexes at 0.
  EXPECT_EQ(Skins().PreviewSkinId(), kVideoSkin);
  list.OnScrollEnd(4);
  EXPECT_EQ(Skins().PreviewSkinId(), kVideoSkin);
}

TEST_F(ShopPageTest, TappingAFillerToastsComingSoonInTheShopStyle) {
  ShopPage& page = OpenPage();
  // Only cells the scroller currently has active can be found. The filler is recognised by its
  // null skin data, and at index 4 it sits right beside the centred skin 1.
  ShopWndCell* filler = nullptr;
  for (eng::ListCellView* cell : page.shopWndList->scroller->ActiveCellViews())
    if (auto* c = dynamic_cast<ShopWndCell*>(cell); c && !c->skinData) filler = c;
  ASSERT_NE(filler, nullptr) << page.shopWndList->scroller->ActiveCellViews().size() << " cells, view "
                             << page.shopWndList->scroller->ScrollRectSize() << ", start " << page.shopWndList->scroller->StartDataIndex();
  EXPECT_TRUE(filler->commingSoonFlag->activeSelf());
  EXPECT_FALSE(filler->unlockFlag->activeSelf());
  filler->OnSkinBtnClick();
  const Toast& toast = *UIRoot::Instance()->uiToast;
  EXPECT_TRUE(toast.gameObject()->activeInHierarchy());
  EXPECT_EQ(toast.toastText->text(), LanguageManager::GetValidatedString("comingsoon"));
  EXPECT_EQ(toast.rectImage->color(), Toast::kShopBackground);
  EXPECT_EQ(Skins().PreviewSkinId(), kFreeSkin);
}

TEST_F(ShopPageTest, APagerDragTurnsAtLeastOnePageTheWayItWent) {
  eng::GameObject* o = eng::GameObject::Create("Pager");
  PageList& pager = *o->AddComponent<PageList>();
  std::vector<SkinData> rows(5);
  // Ids 11 to 15 lie outside the shipped table, and page p holds skin 11 + p, which the loop below
  // relies on.
  for (int i = 0; i < 5; ++i) rows[i].SkinId = 11 + i;
  pager.ListPageValueInit(5, rows);
  // Page i of n rests at i / (n - 1), so five pages lie 0.25 apart.
  EXPECT_EQ(pager.listPageValue, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  int selected = 0;
  pager.OnSelectSkin = [&selected] { ++selected; };
  struct Case {
    float begin, end;
    int page;
  };
  // Ending where it began counts as a drag towards the start.
  for (const Case& c : {Case{0.5f, 0.55f, 3}, Case{0.5f, 0.5f, 1}, Case{0.1f, 0.05f, 0}, Case{0.9f, 0.95f, 4}}) {
    // From 0.5 to 0.55 the nearest page is still 2, but the drag went forward, so it turns to 3.
    // No movement turns back from 2 to 1. The last two cases would leave the range and are held at
    // pages 0 and 4.
    pager.beginDragPos = c.begin;
    pager.EndDragAt(c.end);
    EXPECT_EQ(pager.nowindex, c.page) << c.begin << " -> " << c.end;
    EXPECT_EQ(Skins().PreviewSkinId(), 11 + c.page);
  }
  EXPECT_EQ(selected, 4);
  // A single page would make the divisor n - 1 zero, so it must come out as one position at 0.
  pager.ListPageValueInit(1, {rows[0]});
  EXPECT_EQ(pager.listPageValue, (std::vector<float>{0}));
}

}  // namespace
}  // namespace quor::test

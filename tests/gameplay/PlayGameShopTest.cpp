/*
 * Exercises the skin shop inside the play window, together with the custom background picker and
 * the start button that follows the previewed skin. The fixture swaps analytics, toasts and host
 * permissions for recorders and fakes, and tests drive the window by calling its button handlers
 * directly. Opening the shop moves the game stage to PlayGameShop, and leaving it restores the
 * prepare view and WaitPlaying. A preview is temporary: going back drops it, while using or
 * unlocking a skin equips it. Records, the stage and the current theme are shared through
 * singletons, so their order of change matters.
 */
#include "gameplay/PlayGameShopWnd.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RecordKey.h"
#include "core/tables/ChangeData.h"
#include "core/tables/SongData.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/device/FakeHostActivity.h"
#include "engine/store/Prefs.h"
#include "engine/kernel/Log.h"
#include "engine/ui/ui.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RunHooks.h"
#include "gameplay/RunScreens.h"
#include "gameplay/SkinRecords.h"
#include "gameplay/StartItem.h"
#include "screens/shop/ShopWndCell.h"
#include "services/AnalyticDataHelper.h"
#include "tests/gameplay/ColorExpect.h"
#include "tests/screens/ShopFixture.h"
#include "tests/support/RunEventLines.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

class PlayGameShopTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    RegisterRunScreenComponents();
    RunHooks::Reset();
    RunHooks::Current().analytics.send = RecordRunEvents(events_);
    // Six decimals are cut to the first three characters, so a toast of 0.5 seconds is kept as its
    // text followed by " 0.5".
    RunHooks::Current().toast = [this](const std::string& text, float seconds) {
      toasts_.push_back(text + " " + std::to_string(seconds).substr(0, 3));
    };
    auto song = std::make_shared<SongData>();
    // This id comes back in the expected lines, as in "page_show prepare 12", and as the last
    // played song.
    song->SongId = 12;
    song->Name = "Night Drive";
    GameDataMgr::Instance()->playSongData = song;
    GameLogic::Instance()->SetStage(GameStage::WaitPlaying);
    eng::HostActivity::Use(std::make_unique<eng::FakeHostActivity>());  // the gallery may be read
  }
  // Reads the store directly and not through the records. The fallback of -1 tells a key that was
  // never written from a stored 0.
  static int Stored(std::string_view key) { return eng::Prefs::Current().GetInt(std::string(key), -1); }
  void TearDown() override {
    // The hooks hold functions that write to this fixture's vectors, so they are removed before
    // the fixture is destroyed.
    RunHooks::Reset();
    eng::HostActivity::Use(nullptr);
    ShopTest::TearDown();
  }
  PlayGameWnd& Open() {
    GlobalFunc::OpenWnd<PlayGameWnd>();
    return *PlayGameWnd::Instance();
  }
  // The prepare view's shop button, then one frame for the list to take its rows.
  PlayGameShopWnd& OpenShop() {
    PlayGameWnd& w = Open();
    w.OnUploadBtnClick();
    Step();
    return *w.shopRoot->GetComponent<PlayGameShopWnd>();
  }
  static GameStage Stage() { return GameLogic::Instance()->Stage(); }
  // An empty reference counts as hidden, so a check for hidden alone does not prove that the
  // object exists.
  static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
  // The button is looked up below the open window, so a test has to call Open or OpenShop first.
  static StartItem& Start() { return *PlayGameWnd::Instance()->WndObject()->Find("StartItem")->GetComponent<StartItem>(); }
  static eng::Text& StartLabel() { return *PlayGameWnd::Instance()->WndObject()->Find("StartItem/Label")->GetComponent<eng::Text>(); }
  static bool AdFlagShown() { return PlayGameWnd::Instance()->WndObject()->Find("StartItem/AdFlag")->activeSelf(); }
  int EventCount(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
  // Sends a full press and release. With leaveFirst the pointer exit comes between the two, so the
  // button hears both an exit and an up for a single tap.
  void Release(bool leaveFirst) {
    eng::PointerEventData pointer;
    Start().OnPointerDown(pointer);
    if (leaveFirst) Start().OnPointerExit(pointer);
    Start().OnPointerUp(pointer);
  }

  std::vector<std::string> events_;
  std::vector<std::string> toasts_;
};

TEST_F(PlayGameShopTest, TheShopHasItsStageWhileShownAndDropsAnUnconfirmedPreview) {
  PlayGameShopWnd& shop = OpenShop();
  EXPECT_EQ(Stage(), GameStage::PlayGameShop);
  EXPECT_EQ(Skins().PreviewSkinId(), kFreeSkin) << "the configured skin while none is saved";
  EXPECT_TRUE(Active(shop.group1));
  EXPECT_FALSE(Active(shop.group2));

  // Every skin row is a cell of 190, drawn for the play screen.
  eng::RecyclingListView& list = *shop.list->scroller;
  EXPECT_EQ(list.NumberOfCells(), 4);
  EXPECT_EQ(shop.list->GetCellViewSize(list, 0), PlayGameShopList::kCellSize);
  const auto cells = list.ActiveCellViews();
  ASSERT_FALSE(cells.empty());
  for (eng::ListCellView* cell : cells) EXPECT_EQ(dynamic_cast<ShopWndCell*>(cell)->_type, ShopType::PlayGamePage);

  std::vector<std::pair<int, GameStage>> heard;
  // The stage is noted at the moment of each change, because the final stage could not show which
  // of the two moved first.
  Skins().OnPreviewSkinChange.AddListener([&heard](int id) { heard.emplace_back(id, Stage()); });
  // This skin is only previewed and never equipped, so going back returns the preview to the free
  // skin.
  Skins().SetPreviewSkinId(kVideoSkin);
  shop.OnBackBtnClick();
  PlayGameWnd& w = *PlayGameWnd::Instance();
  EXPECT_TRUE(Active(w.prepareRoot));
  EXPECT_FALSE(Active(w.shopRoot));
  EXPECT_EQ(Skins().PreviewSkinId(), kFreeSkin);
  EXPECT_EQ(Stage(), GameStage::WaitPlaying);
  // The preview falls back while the stage is still the shop's, so the field follows it first.
  EXPECT_EQ(heard.back(), std::make_pair(kFreeSkin, GameStage::PlayGameShop));
}

TEST_F(PlayGameShopTest, BackWithoutThePlayScreenHidesTheShopAndLogs) {
  // The component sits on a bare object with no play window opened. It has no prepare view to
  // return to, so it logs an error and still hides its own root.
  eng::GameObject* root = eng::GameObject::Create("ShopRoot");
  auto* shop = root->AddComponent<PlayGameShopWnd>();
  eng::LogCapture capture;
  shop->OnBackBtnClick();
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, PlayGameShopWnd::kNoPrepareRoot));
  EXPECT_FALSE(root->activeSelf());
}

// The first shop opening comes from the prepare view inside the window's open hook; the run
// display never shows under the shop and the prepare page's events are sent.
TEST_F(PlayGameShopTest, TheAutomaticFirstOpeningKeepsThePrepareView) {
  // With this record set, opening the window is enough to reach the shop; no button is pressed in
  // this test.
  Records().SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
  PlayGameWnd& w = Open();
  Step();
  EXPECT_EQ(Stage(), GameStage::PlayGameShop);
  EXPECT_TRUE(Active(w.shopRoot));
  EXPECT_FALSE(Active(w.gameRoot));
  EXPECT_EQ(w.page(), "ParePage");
  EXPECT_EQ(EventCount("page_show prepare 12"), 1);
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::LastGameMusic, 0, 0), 12);
  w.shopRoot->GetComponent<PlayGameShopWnd>()->OnBackBtnClick();
  EXPECT_TRUE(Active(w.prepareRoot));
  EXPECT_FALSE(Active(w.gameRoot));
  EXPECT_EQ(Stage(), GameStage::WaitPlaying);
}

TEST_F(PlayGameShopTest, TheCustomBackgroundGroupClearsOnlyWhenTheDefaultIsConfirmed) {
  for (const bool confirm : {true, false}) {
    // Each pass expects exactly one click event, so lines from the pass before must go. The two
    // records are written again for the same reason: the confirming pass clears them.
    events_.clear();
    Records().SetRecordDataInt(RecordKey::UseDiyTex, 1, 0);
    Records().SetRecordDataStr(RecordKey::UseDiyTexPath, "/pictures/bg.png", 0);
    PlayGameShopWnd& shop = OpenShop();
    shop.OnSwitchBtnClick();
    EXPECT_FALSE(Active(shop.group1));
    EXPECT_TRUE(Active(shop.group2));
    EXPECT_TRUE(Active(shop.notChoose)) << "the custom picture is the one in use";
    EXPECT_FALSE(Active(shop.isChoose));
    // Choosing the default only swaps the two marks. The stored records change on OK, and the
    // other branch shows that going back leaves them as they were.
    shop.OnChooseDefaultBtnClick();
    EXPECT_TRUE(Active(shop.isChoose));
    EXPECT_FALSE(Active(shop.notChoose));
    Skins().SetPreviewSkinId(kVideoSkin);
    if (confirm) {
      shop.OnOkBtnClick();
      EXPECT_EQ(Stored(RecordKey::UseDiyTex), 0);
      EXPECT_EQ(Records().GetRecordDataStr(RecordKey::UseDiyTexPath, 0, "x"), "");
      EXPECT_EQ(Skins().PreviewSkinId(), kFreeSkin);
    } else {
      shop.OnBackToShopBtnClick();
      EXPECT_EQ(Stored(RecordKey::UseDiyTex), 1);
      EXPECT_EQ(Records().GetRecordDataStr(RecordKey::UseDiyTexPath, 0, ""), "/pictures/bg.png");
    }
    EXPECT_TRUE(Active(shop.group1));
    EXPECT_FALSE(Active(shop.group2));
    EXPECT_EQ(EventCount("button_click prepare 201"), 1);
    // The window is closed and a frame stepped, so the next pass opens it anew and does not
    // inherit its views.
    PlayGameWnd::Instance()->Close();
    Step();
  }
}

TEST_F(PlayGameShopTest, APickedPictureBecomesTheBackgroundAndACancelChangesNothing) {
  const auto picture = persistentPath() / "bg.png";
  // Four by three pixels with four bytes each make 48 bytes. The width of 4 is checked at the end
  // to show that the texture came from this file.
  ASSERT_TRUE(eng::SavePng(eng::RgbaImage{4, 3, std::vector<uint8_t>(4 * 3 * 4, 200)}, picture));
  std::vector<std::shared_ptr<eng::Texture>> shown;
  // Collects each background that is announced, so the test can tell a cancel, which announces
  // none, from a pick, which announces one.
  GameLogic::Instance()->OnDIYBgChanged.AddListener([&shown](std::shared_ptr<eng::Texture> t) { shown.push_back(t); });

  PlayGameShopWnd& shop = OpenShop();
  shop.OnSwitchBtnClick();  // no custom background yet: straight to the picker
  EXPECT_EQ(gallery_->requests(), 1);
  EXPECT_TRUE(Active(PlayGameWnd::Instance()->prepareRoot)) << "back to the prepare view while the picker shows";
  gallery_->Answer("");
  Step();
  EXPECT_EQ(Stored(RecordKey::UseDiyTex), -1) << "never written";
  EXPECT_EQ(Records().GetRecordDataStr(RecordKey::UseDiyTexPath, 0, "none"), "none");
  EXPECT_TRUE(shown.empty());

  // The same shop object is used again although its view was left for the picker. This time the
  // answer is a real path, so the flag and the path are stored and the picture is shown.
  shop.OnUploadBtnClick();
  gallery_->Answer(picture.string());
  Step();
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::UseDiyTex, 0, 0), 1);
  EXPECT_EQ(Records().GetRecordDataStr(RecordKey::UseDiyTexPath, 0, ""), picture.string());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->width(), 4);
  EXPECT_TRUE(toasts_.empty());
}

TEST_F(PlayGameShopTest, ARefusedPermissionToastsAndStillOpensThePickerButNoChooserOpensNothing) {
  auto host = std::make_unique<eng::FakeHostActivity>();
  // A refusal is reported by a toast but does not stop the flow: the picker is still asked once.
  host->permissions = {eng::StoragePermission::Refused};
  eng::HostActivity::Use(std::move(host));
  PlayGameShopWnd& shop = OpenShop();
  shop.OnUploadBtnClick();
  EXPECT_EQ(toasts_, (std::vector<std::string>{LanguageManager::GetValidatedString("tips_diybg") + " 0.5"}));
  EXPECT_EQ(gallery_->requests(), 1);

  // A desktop without zenity or kdialog: the player is told, and the shop stays.
  toasts_.clear();
  eng::Gallery::Use(nullptr);
  const char* path = std::getenv("PATH");
  // The value is copied before PATH is changed, since setenv may invalidate the pointer that
  // getenv returned.
  const std::string oldPath = path ? path : "";
  // PATH now names only the test's own folder, so no chooser program can be found by name,
  // whatever is installed on the machine.
  setenv("PATH", persistentPath().c_str(), 1);
  // The earlier upload went back to the prepare view, so the shop is opened again to check that it
  // stays when no picker appears.
  PlayGameWnd::Instance()->OnUploadBtnClick();
  shop.OnUploadBtnClick();
  // PATH is restored before the ASSERT below, which would leave the function on failure and keep
  // the changed value for later tests.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_EQ(toasts_.size(), 2u);
  EXPECT_EQ(toasts_[1], LanguageManager::GetValidatedString("tips_nochooser") + " 0.5");
  EXPECT_NE(LanguageManager::GetString("tips_nochooser"), "tips_nochooser") << "the text is translated";
  EXPECT_TRUE(Active(PlayGameWnd::Instance()->shopRoot));
}

TEST_F(PlayGameShopTest, TheStartButtonReadsStartUseOrUnlockForThePreviewedSkin) {
  // Unlocking the coin skin without equipping it gives the middle state: owned but not in use, so
  // its label reads "use".
  Records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, kCoinSkin);
  OpenShop();
  struct Case {
    int skin;
    const char* key;
    int size;
    float y;
    bool adFlag;
  };
  // Order matters here. Skin 99 has no row and keeps the state of the case before it, so it
  // expects the unlock look only because a locked skin comes first.
  const Case cases[] = {
      {kFreeSkin, "start", 64, 0, false},   {kCoinSkin, "use", 64, 0, false},
      {kVideoSkin, "unlock", 54, -50, true}, {kGamesSkin, "unlock", 54, -50, true},
      {99, "unlock", 54, -50, true},  // no such row: the state stays
  };
  for (const Case& c : cases) {
    Skins().SetPreviewSkinId(c.skin);
    EXPECT_EQ(StartLabel().text(), LanguageManager::GetValidatedString(c.key)) << c.skin;
    EXPECT_EQ(StartLabel().fontSize(), c.size) << c.skin;
    EXPECT_EQ(StartLabel().gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition().y, c.y) << c.skin;
    EXPECT_EQ(AdFlagShown(), c.adFlag) << c.skin;
  }
  // Leaving the shop while the unlock look is showing must bring back the start label and hide the
  // ad flag.
  PlayGameWnd::Instance()->BackToPlayWnd();
  EXPECT_EQ(StartLabel().text(), LanguageManager::GetValidatedString("start"));
  EXPECT_FALSE(AdFlagShown());
}

// On the prepare view the button starts a run, but in the shop the same release equips the owned
// skin, closes the shop and leaves the stage at WaitPlaying.
TEST_F(PlayGameShopTest, ReleasingOnAnOwnedSkinEquipsItAndTheChoiceIsStored) {
  Records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, kCoinSkin);
  OpenShop();
  Skins().SetPreviewSkinId(kCoinSkin);
  Release(/*leaveFirst=*/false);
  EXPECT_EQ(SkinRecords::EquippedSkinId(), kCoinSkin);
  ASSERT_TRUE(GameDataMgr::Instance()->skinData);
  EXPECT_EQ(GameDataMgr::Instance()->skinData->SkinId, kCoinSkin);
  EXPECT_FALSE(Active(PlayGameWnd::Instance()->shopRoot));
  EXPECT_TRUE(Active(PlayGameWnd::Instance()->prepareRoot));
  EXPECT_EQ(Stage(), GameStage::WaitPlaying) << "no run starts from the shop";
  EXPECT_EQ(Records().GetRecordDataInt(RecordKey::UseDiyTex, 0, 0), 0);

  // Dropping the record singleton removes its cached values, so the next read shows what was
  // really stored.
  RecordDataMgr::DestroyInstanceForTest();  // a new process reads the store
  EXPECT_EQ(SkinRecords::EquippedSkinId(), kCoinSkin);
}

// The button wears the tapped-tile look of the run's theme, and in the shop follows the theme of
// the previewed skin; a theme without tiles gives a white button.
TEST_F(PlayGameShopTest, TheStartButtonWearsTheThemesTappedTileLookAndFollowsItOnlyInTheShop) {
  // Makes a copy of the table row, so the current theme is a separate object from the table's.
  const auto theme = [](int id) { return std::make_shared<const ChangeData>(*ChangeDataManager::Instance()->GetItem(id)); };
  const auto image = [] { return PlayGameWnd::Instance()->WndObject()->Find("StartItem")->GetComponent<eng::Image>(); };
  const auto expectLook = [&image](const char* colour, const char* sprite, const std::string& what) {
    ExpectColor(image()->color(), *eng::Color::FromHex(colour), what);
    EXPECT_EQ(image()->spriteName(), std::string("PlayingSprite/") + sprite) << what;
  };
  GameDataMgr::Instance()->SetChangeData(theme(201));
  // The look is taken when the button shows, so outside the shop each theme is set first and the
  // window is opened after it.
  Open();
  expectLook("#4AFFC8", "tile_tap_hit_02", "the run's theme when the button shows");
  PlayGameWnd::Instance()->Close();
  Step();

  GameDataMgr::Instance()->SetChangeData(std::make_shared<const ChangeData>(ChangeData{}));  // no tiles
  Open();
  ExpectColor(image()->color(), {1, 1, 1, 1}, "a theme without a tile row");
  PlayGameWnd::Instance()->Close();
  Step();

  OpenShop();
  Skins().SetPreviewSkinId(kVideoSkin);
  ASSERT_EQ(StartLabel().text(), LanguageManager::GetValidatedString("unlock"));
  // The skin is unlocked while it is already previewed. The theme change on the next line makes
  // the button read the skin's state again, and the label goes from "unlock" to "use".
  Records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, kVideoSkin);
  GameDataMgr::Instance()->SetChangeData(theme(301));
  expectLook("#FF4AB4", "tile_tap_hit_03", "the previewed skin's theme");
  EXPECT_EQ(StartLabel().text(), LanguageManager::GetValidatedString("use")) << "the skin's state is read again";

  auto unknown = std::make_shared<ChangeData>(*ChangeDataManager::Instance()->GetItem(101));
  unknown->Id = 999;  // not a theme of the table: no tile row to read
  GameDataMgr::Instance()->SetChangeData(unknown);
  ExpectColor(image()->color(), {1, 1, 1, 1}, "an unknown theme");
  EXPECT_EQ(image()->spriteName(), "PlayingSprite/tile_tap_hit_03") << "the sprite stays";

  PlayGameWnd::Instance()->BackToPlayWnd();
  // Theme 101 is a row of the table, so inside the shop it would change the button. The unchanged
  // white and the old sprite show that the button no longer follows themes.
  GameDataMgr::Instance()->SetChangeData(theme(101));
  ExpectColor(image()->color(), {1, 1, 1, 1}, "outside the shop a theme change leaves the button");
  EXPECT_EQ(image()->spriteName(), "PlayingSprite/tile_tap_hit_03");
}

// A pointer-up delivered after the pointer left the pressed button asks for one video only.
TEST_F(PlayGameShopTest, ALockedSkinAsksForOneVideoPerTapAndTheRewardUnlocksAndEquips) {
  OpenShop();
  Skins().SetPreviewSkinId(kVideoSkin);
  // The pointer leaves before the release, so two handlers could each ask for a video. The count
  // of one request below rules that out.
  Release(/*leaveFirst=*/true);
  EXPECT_EQ(TrackedCount("ads_request page=prepare event_situation=3 ads_type=2"), 1);
  EXPECT_EQ(AnalyticDataHelper::adData.item_id, kVideoSkin);
  EXPECT_EQ(AnalyticDataHelper::adData.adPosition, "prepare_skin");
  EXPECT_EQ(ads_->rewardType, AdType::UnlockSkin);
  // The request carries the button as its source, and the tests below deliver the reward to that
  // same object.
  EXPECT_EQ(ads_->source.Get(), &Start());
  EXPECT_TRUE(Active(PlayGameWnd::Instance()->shopRoot)) << "the shop waits for the video";

  // A video that ends without a reward leaves the skin locked and the label as it was, so the
  // player can try again.
  Start().OnAdRewarded(false);
  EXPECT_FALSE(SkinRecords::IsUnlockedRecord(kVideoSkin));
  EXPECT_EQ(StartLabel().text(), LanguageManager::GetValidatedString("unlock"));

  // The reward does the rest in one go: it unlocks and equips the skin, sends the success event
  // and closes the shop.
  Start().OnAdRewarded(true);
  EXPECT_TRUE(SkinRecords::IsUnlockedRecord(kVideoSkin));
  EXPECT_EQ(SkinRecords::EquippedSkinId(), kVideoSkin);
  EXPECT_EQ(TrackedCount("advunlock_sucess page=prepare event_situation=3 item_id=3"), 1);
  EXPECT_FALSE(Active(PlayGameWnd::Instance()->shopRoot));
}

}  // namespace
}  // namespace quor::test

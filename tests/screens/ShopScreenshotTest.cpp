// The two skin shops as the player sees them, held against kept pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RecordKey.h"
#include "core/tables/ChangeData.h"
#include "core/tables/SongData.h"
#include "engine/kernel/Screen.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RunHooks.h"
#include "gameplay/RunScreens.h"
#include "reskit/BuiltinSprites.h"
#include "screens/MainWnd.h"
#include "screens/shop/ShopWndList.h"
#include "tests/screens/ShopFixture.h"
#include "tests/screens/ScreenshotMatch.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution
constexpr int kHeight = 960;

class ShopScreenshotTest : public ShopTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    RegisterRunScreenComponents();
    RunHooks::Reset();
    LanguageManager::UseLanguage(GetParam());
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
    // Skin 2 owned and worn, skin 3 still locked.
    Records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, kCoinSkin);
    Records().SetRecordDataInt(RecordKey::SelectedRoleSkin, kCoinSkin, 0);
    Records().SetGame_Coin(1250);
  }
  void TearDown() override {
    RunHooks::Reset();
    ShopTest::TearDown();
  }
  void ExpectMatches(const std::string& scene) {
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens",
                            scene + "_" + GetParam() + ".png");
  }
};

TEST_P(ShopScreenshotTest, TheHomeShopAndThePreGameShopLookAsKept) {
  GlobalFunc::OpenWnd<MainWnd>();
  MainWnd::Instance()->tabs().at(1)->SetIsOn(true);
  StepSeconds(0.5);  // the pager eases onto the worn skin
  ExpectMatches("shop_worn");
  // A tap on the locked skin's cell: previewed and brought to the middle.
  Skins().SetPreviewSkinId(kVideoSkin);
  MainWnd::Instance()->WndObject()->Find("ShopPage/SkinShop/Carousel")->GetComponent<ShopWndList>()->OnSkinChangeClick();
  StepSeconds(0.5);
  ExpectMatches("shop_locked");
  MainWnd::Instance()->Close();
  Step();

  auto song = std::make_shared<SongData>();
  song->SongId = 12;
  song->Name = "Night Drive";
  song->Author = "Kit";
  GameDataMgr::Instance()->playSongData = song;
  const auto theme = [](int id) { return std::make_shared<const ChangeData>(*ChangeDataManager::Instance()->GetItem(id)); };
  GameDataMgr::Instance()->SetChangeData(theme(201));  // the worn skin's first theme
  GlobalFunc::OpenWnd<PlayGameWnd>();
  PlayGameWnd::Instance()->OnUploadBtnClick();
  Skins().SetPreviewSkinId(kVideoSkin);
  GameDataMgr::Instance()->SetChangeData(theme(301));  // as the field follows the previewed skin
  StepSeconds(0.2);
  ExpectMatches("pregame_shop");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopScreenshotTest, ::testing::Values("English", "Arabic"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace quor::test

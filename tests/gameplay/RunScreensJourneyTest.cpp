// Runs through the run screens on the real playing field: the prepare view, the start button,
// a pause during a rollback, the revive window refused and taken, the calibrated music offset
// moving where tiles meet the line, endless mode on a three-star song up to its last level, and
// the road taking the colour of the skin worn and of the skin previewed in the pre-game shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SkinData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/sdk/FakeAdMediationSdk.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RecyclingListView.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/EndlessButton.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PathItem.h"
#include "gameplay/PausePage.h"
#include "gameplay/PlayGameShopWnd.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/PlayingCom.h"
#include "gameplay/RunScreens.h"
#include "gameplay/SkinRecords.h"
#include "gameplay/StartItem.h"
#include "reskit/BuiltinSprites.h"
#include "screens/ReviveWnd.h"
#include "screens/shop/ShopWndCell.h"
#include "tests/gameplay/FieldWorld.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kSong = 11001;
constexpr int kTap = 1101;
constexpr std::array<int, 4> kLateNote{4, 60000, 60000, kTap};

class RunScreensJourneyTest : public FieldWorld {
 protected:
  void SetUp() override {
    FieldWorld::SetUp();
    RegisterLocalisationComponents();
    RegisterRunScreenComponents();
    // The real play screen and revive window in place of the recorded ones.
    RunWindowHooks& w = RunHooks::Current().windows;
    w.openPlayGame = [] { GlobalFunc::OpenWnd<PlayGameWnd>(); };
    w.closePlayGame = [] {
      if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->Close();
    };
    w.openRevive = [this] {
      ++reviveOffers;
      GlobalFunc::OpenWnd<ReviveWnd>();
    };
    w.closeRevive = [] {
      if (ReviveWnd::Exist()) ReviveWnd::Instance()->Close();
    };
    w.reviveExists = [] { return ReviveWnd::Exist(); };
    stageListener = GameLogic::Instance()->OnStageChange.AddListener([this](GameStage s) { stages.push_back(s); });
  }
  void TearDown() override {
    if (GameLogic* logic = GameLogic::Instance()) logic->OnStageChange.RemoveListener(stageListener);
    AutoMove::useAutoMove = false;
    FieldWorld::TearDown();
  }

  PlayGameWnd& Screen() const { return *PlayGameWnd::Instance(); }
  static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeInHierarchy(); }
  // Waits at the prepare view, then presses and releases the start button.
  void PressStart() {
    ASSERT_TRUE(PlayGameWnd::Exist());
    ASSERT_TRUE(Shown(Screen().prepareRoot));
    ASSERT_FALSE(Shown(Screen().gameRoot));
    StartItem* start = Screen().WndObject()->Find("StartItem")->GetComponent<StartItem>();
    eng::PointerEventData pointer;
    start->OnPointerDown(pointer);
    start->OnPointerUp(pointer);
    StepSeconds(0.2);
    EXPECT_FALSE(start->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(Screen().gameRoot));
    EXPECT_FALSE(Shown(Screen().prepareRoot));
  }
  float line() const { return GameDataMgr::Instance()->touchLinePos; }
  GameStage stage() const { return GameLogic::Instance()->Stage(); }
  int Raised(GameStage s) const { return static_cast<int>(std::count(stages.begin(), stages.end(), s)); }
  // Song time: the music position plus the lead-in clock.
  static double SongTime() { return FieldMetrics::MusicTime() + GameLogic::Instance()->FakeTime(); }

  std::vector<GameStage> stages;
  int reviveOffers = 0;
  eng::ListenerId stageListener = 0;
};

TEST_F(RunScreensJourneyTest, PauseDuringTheRollbackResumesItOnceAndTheRefusedReviveEndsTheRun) {
  ASSERT_TRUE(LoadChart(kSong, {{1, 1000, 1000, kTap}, {2, 1000, 1000, kTap}, kLateNote}));
  PressStart();
  PathItem* tile = Tile(1000);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(RunUntil([&] { return tile->Y() <= line() - 150; }, 2000));
  TapLane(3, tile->Y() + 10);  // beside the row after it crossed the line: fatal
  ASSERT_TRUE(RunUntilStage(GameStage::GameRollback, 200));
  StepSeconds(0.1);

  Screen().btnPause->onClick.Invoke();
  EXPECT_TRUE(PausePage::pausePageOn);
  EXPECT_EQ(stage(), GameStage::GamePause);
  const float pausedAt = tile->Y();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(tile->Y(), pausedAt);  // a pause is a pause
  Screen().pauseRoot->Find(PausePage::kPlayButtonPath)->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(stage(), GameStage::GameRollback);
  EXPECT_FALSE(Shown(Screen().pauseRoot));

  ASSERT_TRUE(RunUntilStage(GameStage::GameRevive, 600));
  ASSERT_TRUE(RunUntil([] { return ReviveWnd::Exist(); }, 600));
  StepSeconds(1);
  EXPECT_EQ(Raised(GameStage::GameRollback), 1);
  EXPECT_EQ(Raised(GameStage::GamePause), 1);
  EXPECT_EQ(reviveOffers, 1);
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 0);  // one death, not two

  // Refused: the countdown runs out, the window closes and the run ends once.
  ASSERT_TRUE(RunUntilStage(GameStage::GameResult, 2000));
  Step(2);
  EXPECT_FALSE(ReviveWnd::Exist());
  EXPECT_EQ(called("ResultWnd.Open"), 1);
}

TEST_F(RunScreensJourneyTest, TheReviveWindowTakenByVideoResumesPlay) {
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsFirstDeath, 1, 0);
  ASSERT_TRUE(LoadChart(kSong, {{3, 1000, 1000, kTap}, kLateNote}));
  PressStart();
  PathItem* tile = Tile(1000);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(RunUntil([tile] { return tile->deathItemObj->activeSelf(); }, 2000));  // missed at the bottom
  ASSERT_TRUE(RunUntil([] { return ReviveWnd::Exist(); }, 600));
  EXPECT_EQ(stage(), GameStage::GameRevive);
  StartAds();
  fake->SetShowOutcome(rewardedUnit(), eng::FakeShowOutcome::RewardThenClose);
  tile->OnAdReviveBtnClick();
  fake->CloseAd();
  Step(2);
  EXPECT_FALSE(ReviveWnd::Exist());
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 1);
  TapLane(2, tile->Y() + 10);
  Step(2);
  EXPECT_EQ(stage(), GameStage::GamePlaying);
  EXPECT_EQ(results(), (std::vector<int>{1}));
  EXPECT_EQ(reviveOffers, 1);
}

class CalibratedOffsetTest : public RunScreensJourneyTest, public ::testing::WithParamInterface<float> {};

TEST_P(CalibratedOffsetTest, TheTileMeetsTheLineWhenTheCalibratedPlayerHearsItsNote) {
  const float stored = GetParam();
  const float shift = stored - 0.04f;  // against the default offset
  RecordDataMgr::Instance()->SetRecordDataFloat(RecordKey::MusicOffset, stored, 0);
  constexpr int kNote = 2000;
  ASSERT_TRUE(LoadChart(kSong, {{1, kNote, kNote, kTap}, kLateNote}));
  PressStart();
  PathItem* tile = Tile(kNote);
  ASSERT_TRUE(tile);
  const GameLogic& logic = *GameLogic::Instance();
  const double noteTime = kNote / 1000.0 + logic.blankTime;
  const float speed = logic.MoveSpeed();
  const float frame = eng::Time::deltaTime();
  // Without calibration a tile spawned at the top reaches this height when the music plays its note.
  const float uncalibrated = FieldMetrics::CanvasHeight() - speed * logic.CreatTimeOffset();

  // The tile meets the line the offset's way earlier or later than it would uncalibrated, and a
  // tap on the line then is Perfect.
  ASSERT_TRUE(RunUntil([&] { return tile->Y() <= line(); }, 2000));
  const double uncalibratedArrival = noteTime + (uncalibrated - line()) / speed;
  EXPECT_NEAR(SongTime(), uncalibratedArrival - shift, 2 * frame);  // the spawn frame and this one
  TapLane(0, line());
  Step(2);
  EXPECT_EQ(results(), (std::vector<int>{1}));
}

INSTANTIATE_TEST_SUITE_P(Offsets, CalibratedOffsetTest, ::testing::Values(0.04f, -0.06f, 0.14f));

TEST_F(RunScreensJourneyTest, EndlessOnAThreeStarSongClimbsToTheLastLevelWithItsBannerAndCrowns) {
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SongStarList, 3, kSong);
  ASSERT_TRUE(LoadChart(kSong, {{1, 1000, 1000, kTap}, {2, 1500, 1500, kTap}, {3, 2000, 2000, kTap}}));
  Screen().endlessRoot->GetComponent<EndlessButton>()->OnEndlessBtnClick();
  ASSERT_EQ(GameLogic::Instance()->GetGameMode(), GameMode::endless);
  AutoMove::useAutoMove = true;
  PressStart();
  std::vector<std::string> banners;
  for (int level = 1; level <= GameLogic::kMaxEndlessLevel; ++level) {
    ASSERT_TRUE(RunUntil([level] { return GameLogic::Instance()->EndlessNowLevel() >= level; }, 20000)) << level;
    banners.push_back(Screen().showRound->text());
    const int lit = static_cast<int>(std::count_if(Screen().crownImageList.begin(), Screen().crownImageList.end(),
                                                   [](const auto& crown) { return crown->GetChild(0)->activeSelf(); }));
    EXPECT_EQ(lit, std::min(level, 3)) << level;
  }
  EXPECT_EQ(GameLogic::Instance()->EndlessNowLevel(), GameLogic::kMaxEndlessLevel);
  // The banner counts the rounds: the one just reached is the next to play.
  EXPECT_NE(banners.front().find("Round 2"), std::string::npos);
  EXPECT_NE(banners.back().find("Round 6"), std::string::npos);
  EXPECT_EQ(reviveOffers, 0);
}

// The road colour of a skin row, opaque.
eng::Color RoadColourOf(int skinId) {
  const SkinData* skin = SkinDataManager::Instance()->GetItem(skinId);
  const std::optional<eng::Color> parsed = skin ? eng::Color::FromHex(skin->RoadColor) : std::nullopt;
  return parsed ? eng::Color{parsed->r, parsed->g, parsed->b, 1} : eng::Color{0, 0, 0, 0};
}

class RoadColourJourneyTest : public RunScreensJourneyTest {
 protected:
  static constexpr int kWorn = 2;
  // At least a third of the background shows through every road pixel.
  static constexpr float kMostOpaqueRoadPixel = 2.0f / 3.0f;
  // Every road image of the field (each lane's surface and divider) that is not of this colour.
  std::vector<std::string> RoadsNotOf(eng::Color expected) const {
    std::vector<std::string> wrong;
    const PlayingCom* f = field();
    if (!f || f->roadList.size() != 4) return {"the field has no four roads"};
    for (size_t lane = 0; lane < f->roadList.size(); ++lane)
      for (const char* path : {"RoadRoot", "RoadRoot/0"}) {
        eng::GameObject* part = f->roadList[lane]->gameObject()->Find(path);
        eng::Image* image = part ? part->GetComponent<eng::Image>() : nullptr;
        if (!image || !(image->color() == expected))
          wrong.push_back("lane " + std::to_string(lane) + " " + path);
      }
    return wrong;
  }
  // The most opaque pixel of every road image's picture, the least opaque of those maxima.
  std::pair<float, float> RoadPictureAlphaRange() const {
    constexpr std::pair<float, float> kNoPicture{1, 0};
    if (!field() || field()->roadList.empty()) return kNoPicture;
    float most = 0, leastMost = 1;
    for (const auto& road : field()->roadList)
      for (const char* path : {"RoadRoot", "RoadRoot/0"}) {
        const eng::GameObject* part = road->gameObject()->Find(path);
        const eng::Image* image = part ? part->GetComponent<eng::Image>() : nullptr;
        const eng::Sprite* sprite = image ? image->sprite().get() : nullptr;
        if (!sprite || !sprite->texture() || !sprite->texture()->hasPixels()) return kNoPicture;
        const eng::Rect r = sprite->rect();
        float alpha = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
          for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            alpha = std::max(alpha, sprite->texture()->GetPixel(x, y).a);
        most = std::max(most, alpha);
        leastMost = std::min(leastMost, alpha);
      }
    return {most, leastMost};
  }
  // Taps the pre-game shop's cell of that skin.
  static void PreviewInShop(PlayGameShopWnd& shop, int skinId) {
    for (eng::ListCellView* view : shop.list->scroller->ActiveCellViews())
      if (auto* cell = dynamic_cast<ShopWndCell*>(view); cell && cell->skinData && cell->skinData->SkinId == skinId) {
        cell->OnSkinBtnClick();
        return;
      }
    ADD_FAILURE() << "no shop cell for skin " << skinId;
  }
};

TEST_F(RoadColourJourneyTest, TheRoadWearsTheSkinsColourAndFollowsThePreviewInThePreGameShop) {
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b)
      ASSERT_FALSE(RoadColourOf(a) == RoadColourOf(b)) << "skins " << a << " and " << b << " share a colour";
  InstallBuiltinSprites();  // the shipped road pictures
  SkinRecords::Equip(kWorn);
  ASSERT_TRUE(LoadChart(kSong, {{1, 3000, 3000, kTap}, kLateNote}));
  EXPECT_EQ(RoadsNotOf(RoadColourOf(kWorn)), std::vector<std::string>{}) << "at the prepare view";
  // The colour is opaque, so the pictures' own alpha must keep the background showing through
  // the whole field, and still draw something.
  const auto [most, leastMost] = RoadPictureAlphaRange();
  EXPECT_LE(most, kMostOpaqueRoadPixel);
  EXPECT_GT(leastMost, 0.0f) << "a road image draws nothing";

  Screen().OnUploadBtnClick();
  Step();
  PlayGameShopWnd& shop = *Screen().shopRoot->GetComponent<PlayGameShopWnd>();
  ASSERT_EQ(stage(), GameStage::PlayGameShop);
  for (int previewed : {3, 1, 4}) {
    PreviewInShop(shop, previewed);
    EXPECT_EQ(RoadsNotOf(RoadColourOf(previewed)), std::vector<std::string>{}) << "previewing skin " << previewed;
  }
  // Leaving without wearing the preview gives the road back the worn skin's colour.
  shop.OnBackBtnClick();
  EXPECT_EQ(RoadsNotOf(RoadColourOf(kWorn)), std::vector<std::string>{}) << "back from the shop";

  PressStart();
  ASSERT_TRUE(RunUntilStage(GameStage::GamePlaying, 600));
  EXPECT_EQ(RoadsNotOf(RoadColourOf(kWorn)), std::vector<std::string>{}) << "while tiles fall";
}

}  // namespace
}  // namespace quor::test

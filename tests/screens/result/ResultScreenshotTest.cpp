// The result window after a finished and after a refused run, the reward popup over it, and the
// not-enough-coins and free-gift windows, in English and in Arabic, drawn offscreen and held against
// kept reference pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "engine/kernel/Engine.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/Screen.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "reskit/BuiltinSprites.h"
#include "screens/result/FreeGiveWnd.h"
#include "screens/result/NoEnoughCoinWnd.h"
#include "screens/result/RegisterResultComponents.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWnd.h"
#include "screens/result/RewardPopWnd.h"
#include "tests/screens/HomeScreenFixture.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/ScreenshotMatch.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution
constexpr int kHeight = 960;
constexpr int kSong = 11003;

// Each test runs once per language. The parameter picks the language in SetUp and also ends the
// name of the picture.
class ResultScreenshotTest : public ScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterResultComponents();
    LanguageManager::UseLanguage(GetParam());
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
    // The sound hook is static and would outlive the test, so TearDown clears it again.
    ResultSound::play = [](const std::string&, bool) {};
    // Moves the game clock on once a frame, in the input phase. The id is kept so that TearDown
    // can remove the hook; otherwise one more would stay behind after each test.
    clockHook_ = eng::Engine::AddPhaseHook(eng::FramePhase::Input, [] { GameClock::Instance()->Update(); });
    // A fixed frame length brings animations to the same point on each run, which the comparison
    // with kept pictures needs.
    SetDelta(0.05f);
    RecordDataMgr::Instance()->SetGame_Coin(1250);
    const SongData* song = SongDataManager::Instance()->GetItem(kSong);
    ASSERT_NE(song, nullptr);
    // The played song is a copy, so changes to it don't reach the song table.
    GameDataMgr::Instance()->playSongData = std::make_shared<SongData>(*song);
  }
  void TearDown() override {
    eng::Engine::RemovePhaseHook(clockHook_);
    ResultSound::play = nullptr;
    AudioClipSource::Use(nullptr);
    ScreenTest::TearDown();
  }
  // Writes the outcome of a run straight into GameDataMgr. It has to come before the result window
  // opens, since that window shows these values. A first three-star run also counts as a new best
  // here.
  static void Run(int score, int perfects, int greats, int stars, float process, bool firstThreeStars) {
    GameDataMgr& data = *GameDataMgr::Instance();
    data.SetScore(score);
    data.perfectCount = perfects;
    data.greatCount = greats;
    data.SetGameStar(stars);
    data.gameProcess = process;
    data.SetGoldNum(20);
    data.isFirstTStar = firstThreeStars;
    data.newScore = firstThreeStars;
  }
  int clockHook_ = 0;
  // One more frame passes before the comparison. The scene "result_finished" in English is held
  // against result_finished_English.png.
  void ExpectMatches(const std::string& scene) {
    Step();
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/screens/result",
                            scene + "_" + GetParam() + ".png");
  }
};

TEST_P(ResultScreenshotTest, FinishedRefusedAndRewardLookAsKept) {
  Run(412, 206, 0, 3, 1, true);
  GlobalFunc::OpenWnd<ResultWnd>();
  StepSeconds(2);  // the stars lit and the coins arrived
  ExpectMatches("result_finished");

  GlobalFunc::OpenWnd<RewardPopWnd>(nullptr, StarRewardPage::Reward{StarRewardPage::RewardType::gold, 150});
  StepSeconds(0.6);
  ExpectMatches("reward_coins");
  RewardPopWnd::Instance()->Close();
  ResultWnd::Instance()->Close();
  // Gives the closed windows two frames to go before the next result opens.
  Step(2);

  Run(87, 38, 5, 1, 0.42f, false);
  GlobalFunc::OpenWnd<ResultWnd>();
  StepSeconds(1);
  ExpectMatches("result_refused");
}

TEST_P(ResultScreenshotTest, CoinShortageAndFreeGiftLookAsKept) {
  auto held = std::make_unique<HeldClips>();
  // Taken before the move: the object stays where it is when its unique_ptr changes hands, so the
  // reference holds until TearDown replaces the source.
  HeldClips& clips = *held;
  AudioClipSource::Use(std::move(held));
  // Works on a copy, priced at 2000 against the 1250 coins from SetUp, so the shortage is real and
  // the table keeps its own row.
  SongData song = *SongDataManager::Instance()->GetItem(kSong);
  song.UnlockType = SongDataUnlockType::Coin;
  song.UnlockNum = 2000;
  GlobalFunc::OpenWnd<NoEnoughCoinWnd>(nullptr, song);
  clips.Deliver();  // the preview plays
  // The extra 0.1 s is two frames of 0.05 s, which puts the picture past the moment the button
  // appears.
  StepSeconds(NoEnoughCoinWnd::kSkipAfterSeconds + 0.1f);  // the skip button has come
  ExpectMatches("no_enough_coins");
  NoEnoughCoinWnd::Instance()->Close();
  Step(2);

  GlobalFunc::OpenWnd<FreeGiveWnd>(nullptr, song);
  clips.Deliver();
  StepSeconds(0.6f);
  ExpectMatches("free_gift");
}

// Names each run after its language. gtest takes only letters, digits and underscores in such
// names, so a new parameter has to keep to these.
INSTANTIATE_TEST_SUITE_P(Languages, ResultScreenshotTest, ::testing::Values("English", "Arabic"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace quor::test

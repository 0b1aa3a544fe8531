// The settings and the debug panel in the real game: the real start-up on a data folder with the
// SQLite store, restarts between processes, and a whole song under the panel's auto-play.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "engine/audio/Mixer.h"
#include "engine/device/WebLinks.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteStore.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayingCom.h"
#include "gameplay/PlayingWnd.h"
#include "gameplay/Vibration.h"
#include "screens/debug/DebugWnd.h"
#include "screens/settings/RateWnd.h"
#include "screens/settings/ScreenSettings.h"
#include "screens/settings/SettingWnd.h"
#include "services/AdsManager.h"
#include "tests/core/boot/BootFixture.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/UIResourceBar.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

// Goes into quor.json as debugTapCount. The panel opens on the tap that passes this count: three
// taps leave it shut, the fourth opens it.
constexpr int kDebugTaps = 3;
// Gives both the frame step, 1/30 s, and the limit for a song, 30 x 400 = 12000 frames or 400 s of
// game time. The two agree only if the test calls SetDelta with this step before PlayToTheEnd.
constexpr int kFramesPerSecond = 30;

// Runs the game's own start-up on a data folder that outlives Restart. The order is GuideDone,
// StartGame, then the screens: without the guide record, start-up does not end at home and
// StartGame fails.
class SettingsInGameTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    ScreenSettings::Use(std::nullopt);  // read from this data folder
    eng::WebLinks::Use(std::make_unique<eng::RecordingWebLinks>());
    // Has to be written before the game boots, as the settings are read from this folder. The
    // content address is on the loopback, so content is not asked of an outside server.
    std::ofstream(persistentPath() / "quor.json")
        << R"({"contentServer": "http://127.0.0.1:1/{0}", "debugTapCount": )" << kDebugTaps << "}";
    Vibration::ResetForTest();
  }
  void TearDown() override {
    // The flag is static, so a test that pressed AutoMove would otherwise leave it on for the next
    // one.
    AutoMove::useAutoMove = false;
    BootTest::TearDown();
    ScreenSettings::Use(std::nullopt);
    eng::WebLinks::Use(nullptr);
  }
  // A returning player: start-up ends at home.
  void GuideDone() const {
    // Writes to the store file directly, so it must run before Boot. The local store goes out of
    // scope here, before the game opens the same file.
    auto store = eng::SqliteStore::Open(persistentPath() / eng::kPrefsFileName);
    ASSERT_TRUE(store);
    store->SetInt(std::string(RecordKey::IsGuideFinish), 1);
  }
  // Waits first for start-up to finish and then for home. A failed ASSERT returns only from this
  // method, so the calling test goes on.
  void StartGame() {
    Boot(BootServices::Game());
    ASSERT_TRUE(RunUntilStarted());
    ASSERT_TRUE(RunUntil([] { return AtHome(); }, 600));
  }
  // Gives null when the page is missing or not visible with all its parents, so callers check the
  // result before using it.
  static SettingWnd* OpenSettings() {
    MainWnd::Instance()->OnSettingBtnClick();
    eng::GameObject* page = MainWnd::Instance()->WndObject()->Find(MainWnd::kSettingPagePath);
    return page && page->activeInHierarchy() ? page->GetComponent<SettingWnd>() : nullptr;
  }
  // Wants both looks present and only Off active, so a button without these children does not pass
  // as switched off.
  static bool ShowsOff(const eng::Ref<eng::Button>& button) {
    const eng::GameObject* off = button ? button->gameObject()->Find(SettingWnd::ToggleOffStr) : nullptr;
    const eng::GameObject* on = button ? button->gameObject()->Find(SettingWnd::ToggleOnStr) : nullptr;
    return off && on && off->activeSelf() && !on->activeSelf();
  }
  // The loudest sample the mixer puts out over the next tenth of a second.
  static float MixedPeak() {
    constexpr int kFrames = 4410;
    std::vector<float> out(2 * kFrames);
    // Rendering moves the mixer on, so each call measures a new stretch of sound. A frame is two
    // floats, hence 8820 values for 4410 frames.
    eng::Mixer::Main().Render(out.data(), kFrames);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // Counts over the whole record so far, not since the last call. The rfind from position 0 is a
  // "starts with" test, so the argument of the call does not matter.
  int Vibrations() const {
    return static_cast<int>(std::count_if(host_->calls().begin(), host_->calls().end(),
                                          [](const std::string& c) { return c.rfind("vibrate(", 0) == 0; }));
  }
  // Taps the resource bar's hidden button.
  static void TapHiddenButton(int times) {
    UIResourceBar* bar = UIRoot::Instance() ? UIRoot::Instance()->ResourceBar() : nullptr;
    ASSERT_TRUE(bar && bar->debugBtn);
    // The taps come without a frame between them. The game's count carries over to a later call,
    // so three taps and then one more add up to four.
    for (int i = 0; i < times; ++i) bar->debugBtn->onClick.Invoke();
  }
  static void Press(DebugAttributeType type) {
    // The return leaves at the first match, so the failure below is reached only when no item has
    // this type.
    for (const auto& item : DebugWnd::Instance()->items())
      if (item && item->m_type == type) return item->uiBtn->onClick.Invoke();
    ADD_FAILURE() << "no debug item " << static_cast<int>(type);
  }
  // Returns false when either wait runs out: the level not ready within 2000 frames, or no result
  // by the song limit. The caller then prints the stage it stopped at.
  bool PlayToTheEnd(int songId) {
    LevelManager::Instance()->LoadLevel(songId);
    if (!RunUntil([] {
          return PlayingWnd::Exist() && GameLogic::Instance()->Stage() == GameStage::WaitPlaying &&
                 !LevelManager::Instance()->isLoading();
        }, 2000))
      return false;
    // The start button is hidden because the calls below start the play in its place.
    if (PlayingCom* com = PlayingWnd::Instance()->WndObject()->GetComponent<PlayingCom>(); com && com->buttonForStart)
      com->buttonForStart->gameObject()->SetActive(false);
    GameLogic::Instance()->OnGameStart.Invoke();
    GameLogic::Instance()->OnGamePlay();
    return RunUntil([] { return GameLogic::Instance()->Stage() == GameStage::GameResult; }, kFramesPerSecond * 400);
  }
};

TEST_F(SettingsInGameTest, EverySwitchSurvivesARestartAndSoundOffKeepsTheMixerSilent) {
  GuideDone();
  StartGame();
  SettingWnd* page = OpenSettings();
  ASSERT_TRUE(page);
  for (auto button : {page->vibrateBtn, page->soundEfBtn, page->hitEfBtn, page->cameraShakeBtn}) {
    ASSERT_TRUE(button);
    button->onClick.Invoke();
  }
  Restart();  // the process ends: the store file is all that is left
  StartGame();
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  EXPECT_FALSE(records.Vibrate());
  EXPECT_FALSE(records.SoundEffect());
  EXPECT_FALSE(records.HittingEffect());
  EXPECT_FALSE(records.CameraShake());
  // The earlier page ended with the old process, so it is looked up again.
  page = OpenSettings();
  ASSERT_TRUE(page);
  EXPECT_TRUE(ShowsOff(page->vibrateBtn));
  EXPECT_TRUE(ShowsOff(page->soundEfBtn));
  EXPECT_TRUE(ShowsOff(page->hitEfBtn));
  EXPECT_TRUE(ShowsOff(page->cameraShakeBtn));

  MixedPeak();  // whatever played before
  AudioMgr::Instance()->PlaySoundFx(SettingWnd::kBackSound);
  EXPECT_EQ(MixedPeak(), 0.0f) << "sound effects are off";
  // Asked for directly, so the setting alone must keep the call from reaching the host.
  Vibration::Vibrate(40);
  EXPECT_EQ(Vibrations(), 0);

  // Turning both on again shows that the silence came from the settings, not from a clip that
  // cannot play or a host that records nothing.
  page->soundEfBtn->onClick.Invoke();
  page->vibrateBtn->onClick.Invoke();
  AudioMgr::Instance()->PlaySoundFx(SettingWnd::kBackSound);
  EXPECT_GT(MixedPeak(), 0.0f) << "sound effects are on again";
  Vibration::Vibrate(40);
  EXPECT_EQ(Vibrations(), 1);
}

TEST_F(SettingsInGameTest, TheHiddenTapsOpenThePanelWhoseAutoPlayFinishesASongWithoutVibratingWhenOff) {
  GuideDone();
  StartGame();
  RecordDataMgr::Instance()->SetVibrate(false);
  TapHiddenButton(kDebugTaps);
  Step();
  EXPECT_FALSE(DebugWnd::Exist()) << "the configured count is not yet passed";
  TapHiddenButton(1);
  Step();
  ASSERT_TRUE(DebugWnd::Exist() && DebugWnd::Instance()->Visible());

  Press(DebugAttributeType::AdMax);
  ASSERT_TRUE(AdsManager::Instance());
  EXPECT_EQ(AdsManager::Instance()->adiCount, 5);
  EXPECT_EQ(AdsManager::Instance()->advCount, 5);
  Press(DebugAttributeType::AutoMove);
  EXPECT_TRUE(AutoMove::useAutoMove);
  // Only the panel goes away; auto-play stays on for the song, as it hangs on the static flag.
  DebugWnd::Instance()->OnCloseBtnClick();

  const auto songs = SongDataManager::Instance()->GetAllItem();
  ASSERT_TRUE(songs && !songs->empty());
  const int songId = songs->front().SongId;
  SetDelta(1.0f / kFramesPerSecond);
  ASSERT_TRUE(PlayToTheEnd(songId)) << GameStageName(GameLogic::Instance()->Stage());
  const GameDataMgr& data = *GameDataMgr::Instance();
  EXPECT_GT(data.Score(), 0);
  EXPECT_EQ(data.GameStar(), 3);
  // The store is new, so this first run must be the best score for the song.
  EXPECT_EQ(eng::Prefs::Current().GetInt(RecordDataMgr::GetKey(RecordKey::SongBestScore, songId), 0), data.Score());
  EXPECT_EQ(Vibrations(), 0) << "every hit asked, none vibrated";
}

TEST_F(SettingsInGameTest, ClearingTheDataEmptiesTheStoreAndTheGameStartsAsOnItsFirstLaunch) {
  GuideDone();
  StartGame();
  RecordDataMgr& records = *RecordDataMgr::Instance();
  records.SetGame_Coin(300);
  records.SetGame_Star(12);
  records.SetSoundEffect(false);
  // The setter takes the value before the id, the getter below the id before the fallback: (key,
  // 1, 11002) is read back with (key, 11002, 0).
  records.SetRecordDataInt(RecordKey::UnlockSongList, 1, 11002);
  records.SetRecordDataFloat(RecordKey::SensiciveSetting, 0.02f, 0);
  TapHiddenButton(kDebugTaps + 1);
  Step();
  ASSERT_TRUE(DebugWnd::Exist());
  Press(DebugAttributeType::ClearData);
  EXPECT_EQ(DebugWnd::Instance()->help->text(), "数据清了");

  const eng::Store& store = eng::Prefs::Current();
  for (const std::string& key : {std::string(RecordKey::Coin), std::string(RecordKey::Star),
                                 std::string(RecordKey::Setting_SoundEffect), std::string(RecordKey::IsGuideFinish),
                                 RecordDataMgr::GetKey(RecordKey::UnlockSongList, 11002),
                                 std::string(RecordKey::SensiciveSetting)})
    EXPECT_FALSE(store.HasKey(key)) << key;
  // What the game reads now is what the store holds, not the cached values.
  EXPECT_TRUE(records.isFirst());
  EXPECT_EQ(records.Game_Coin(), 0);
  EXPECT_EQ(records.Game_Star(), 0);
  // With its record gone, the switch falls back to on, although it was turned off above.
  EXPECT_TRUE(records.SoundEffect());
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::UnlockSongList, 11002, 0), 0);
  EXPECT_EQ(records.GetRecordDataFloat(RecordKey::SensiciveSetting, 0, -1), -1);
  // Shows that the cached coins went too: had the 300 stayed in memory, 305 would be stored here
  // instead of 5.
  records.SetGame_Coin(records.Game_Coin() + 5);  // the next write starts from nothing
  EXPECT_EQ(store.GetInt(RecordKey::Coin, -1), 5);
  records.SetGame_Coin(0);
  EXPECT_EQ(UIRoot::Instance()->ResourceBar()->coinText->text(), "0");

  Restart();
  // StartGame is not used here, since it waits for home and this start must not end there.
  Boot(BootServices::Game());
  ASSERT_TRUE(RunUntilStarted());
  EXPECT_FALSE(AtHome()) << "with the guide record gone, start-up goes to the tutorial as on a first launch";
  // Either sign will do, as the level may still be loading or its window may already be there.
  EXPECT_TRUE(RunUntil([] { return LevelManager::Instance()->isLoading() || PlayingWnd::Exist(); }, 600));
}

TEST_F(SettingsInGameTest, HomeOffersTheRateWindowOnlyUnderItsRules) {
  struct Case {
    const char* name;
    int startCount;
    int fullStarRuns;
    int goneToStore;
    bool offered;
  };
  // The first three rows each break one rule, and the last keeps them all. The offered row must
  // stay last: its window is left open, so Exist would be true for any row after it.
  const Case cases[] = {
      {"no game started since", 0, 2, 0, false},
      {"one full-star run today", 1, 1, 0, false},
      {"already rated", 1, 5, 1, false},
      {"qualifies", 1, 2, 0, true},
  };
  GuideDone();
  StartGame();
  RecordDataMgr& records = *RecordDataMgr::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records.SetRecordDataInt(RecordKey::StartGameForRateCount, c.startCount, 0);
    records.SetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, c.fullStarRuns);
    records.SetRecordDataInt(RecordKey::IsGoRateUs, c.goneToStore, 0);
    // Set back to 2 for each row, so an offer shows as a drop to 1 and no offer leaves the 2.
    records.SetRecordDataForDayInt(RecordKey::RateTodayCount, 2);
    // The offer is decided as home opens, so home is hidden and opened again for each row.
    MainWnd::Instance()->Hide();
    GlobalFunc::OpenWnd<MainWnd>();  // back home
    Step(3);
    EXPECT_EQ(RateWnd::Exist(), c.offered);
    EXPECT_EQ(eng::Prefs::Current().GetInt(RecordDataMgr::GetKeyForDay(RecordKey::RateTodayCount), -1),
              c.offered ? 1 : 2);
  }
  // Offered once: until the next game start, home does not ask again.
  RateWnd::Instance()->Close();
  MainWnd::Instance()->Hide();
  GlobalFunc::OpenWnd<MainWnd>();
  Step(3);
  EXPECT_FALSE(RateWnd::Exist());
}

}  // namespace
}  // namespace quor::test

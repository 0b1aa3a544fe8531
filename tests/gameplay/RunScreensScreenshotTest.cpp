// The play screen's prepare view, its run display, the pause page with its settings panel and the
// revive window, in English and in Arabic, drawn offscreen and held against kept reference pictures
// (tests/gameplay/*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/RecordKey.h"
#include "core/tables/ChangeData.h"
#include "core/tables/SongData.h"
#include "engine/kernel/Screen.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PausePage.h"
#include "gameplay/PlayGameSettingWnd.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RunHooks.h"
#include "gameplay/RunScreens.h"
#include "gameplay/StartItem.h"
#include "reskit/BuiltinSprites.h"
#include "screens/ReviveWnd.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/ScreenshotMatch.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kWidth = 540;  // half the reference resolution
constexpr int kHeight = 960;
constexpr int kTheme = 101;  // the free skin's first theme: the start button's look

// The parameter is a language name. It selects the language in SetUp, ends the picture's file name
// and names the test case, so one string has to serve for all three.
class RunScreensScreenshotTest : public ScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The language and the resolution are set before a test opens its first window, so the texts and
  // the layout are built for them from the start.
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterRunScreenComponents();
    RunHooks::Reset();
    LanguageManager::UseLanguage(GetParam());
    eng::Screen::SetResolution(kWidth, kHeight);
    InstallBuiltinSprites();
    auto song = std::make_shared<SongData>();
    song->SongId = 12;
    song->Name = "Night Drive";
    song->Author = "Kit";
    song->StarProgess = {10000, 20000, 30000};
    GameDataMgr::Instance()->playSongData = song;
    GameDataMgr::Instance()->SetChangeData(std::make_shared<const ChangeData>(*ChangeDataManager::Instance()->GetItem(kTheme)));
    // The last argument picks the record's slot: 12, the song's own id, for its best score and
    // stars, and 0 for the two records not tied to a song.
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SongBestScore, 1234, 12);
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SongStarList, 2, 12);
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::AutoOpenShop, 1, 0);
  }
  void TearDown() override {
    RunHooks::Reset();
    ScreenTest::TearDown();
  }
  // Runs a step first, so changes made just before the call can reach the picture. The scene and
  // the language form the file name: "pause" in Arabic is compared with pause_Arabic.png.
  void ExpectMatches(const std::string& scene) {
    Step();
    ExpectScreenshotMatches(kWidth, kHeight, persistentPath(), SourceDir() / "tests/gameplay", scene + "_" + GetParam() + ".png");
  }
};

// The scenes build on each other: each picture shows the state left by the steps before it. A step
// that is moved or dropped can therefore change the later pictures too.
TEST_P(RunScreensScreenshotTest, PrepareRunPauseAndReviveLookAsKept) {
  GlobalFunc::OpenWnd<PlayGameWnd>();
  const auto w = PlayGameWnd::Instance();
  ExpectMatches("prepare");

  GameDataMgr::Instance()->SetHp(3);
  eng::PointerEventData pointer;
  StartItem* start = w->WndObject()->Find("StartItem")->GetComponent<StartItem>();
  start->OnPointerDown(pointer);
  start->OnPointerUp(pointer);
  StepSeconds(0.2);  // the button shrinks away, then play starts
  GameDataMgr::Instance()->SetScore(4200);
  GameDataMgr::Instance()->SetCombo(27);
  w->OnClickResult(1);
  ExpectMatches("running");

  w->OnPauseBtnClick();
  ExpectMatches("pause");
  // Clicks go through the button's onClick rather than a handler, so a button that lost its wiring
  // shows up as a wrong picture.
  w->pauseRoot->Find(PausePage::kSettingButtonPath)->GetComponent<eng::Button>()->onClick.Invoke();
  ExpectMatches("pause_settings");
  w->pauseRoot->Find(PausePage::kSettingPanelPath)->GetComponent<PlayGameSettingWnd>()->senitivityBtn->onClick.Invoke();
  ExpectMatches("pause_settings_sensitivity");
  w->pauseRoot->GetComponent<PausePage>()->OnPlayClick();

  GameDataMgr::Instance()->SetGameStar(1);
  GlobalFunc::OpenWnd<ReviveWnd>();
  ExpectMatches("revive");
}

INSTANTIATE_TEST_SUITE_P(Languages, RunScreensScreenshotTest, ::testing::Values("English", "Arabic"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace quor::test

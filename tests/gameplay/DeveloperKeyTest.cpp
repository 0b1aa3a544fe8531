// Key B (a three-star win) is a developer shortcut: live only while the debug panel allows it, and
// never in a release build.
#include <gtest/gtest.h>

#include <memory>

#include "Debuger/DeveloperKeys.h"
#include "engine/kernel/Input.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "tests/harness/RunWorld.h"

namespace quor::test {
namespace {

class DeveloperKeyTest : public RunWorld {
 protected:
  void TearDown() override {
    DeveloperKeys::panelFlag = false;
    RunWorld::TearDown();
  }
  void PressB() {
    eng::Input::PushEvent(eng::InputEvent::KeyPress(eng::KeyCode::B));
    Step();
    eng::Input::PushEvent(eng::InputEvent::KeyRelease(eng::KeyCode::B));
    Step();
  }
};

TEST_F(DeveloperKeyTest, KeyBWinsTheRunOnlyWhileTheDebugPanelAllowsIt) {
  GameDataMgr::Instance()->playSongData = std::make_shared<SongData>(Song(1001));
  AudioMgr::Instance()->mainAudioPlayer().SetClip(MakeClip("run", 100));
  GameLogic& logic = *GameLogic::Instance();
  logic.GameStart();
  logic.OnGamePlay();
  PressB();
  EXPECT_EQ(logic.Stage(), GameStage::GamePlaying);
  DeveloperKeys::panelFlag = true;
  PressB();
  EXPECT_EQ(logic.Stage() != GameStage::GamePlaying, DeveloperKeys::kBuildAllows);
  EXPECT_EQ(GameDataMgr::Instance()->GameStar() == 3, DeveloperKeys::kBuildAllows);
}

}  // namespace
}  // namespace quor::test

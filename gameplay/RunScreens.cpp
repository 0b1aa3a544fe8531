/*
 * Readies the run's screens in two steps: one function registers component types, the other fills
 * the play-screen and revive hooks with lambdas that reach the window classes. Code that goes
 * through RunHooks can then open and close these windows without including them. RunHooks::Reset
 * empties these hooks until they are connected again.
 */
#include "gameplay/RunScreens.h"

#include "engine/kernel/Fields.h"
#include "gameplay/AdjustMusicCom.h"
#include "gameplay/EndlessButton.h"
#include "gameplay/PausePage.h"
#include "gameplay/PlayGameSettingWnd.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RunHooks.h"
#include "gameplay/StartItem.h"
#include "screens/ReviveWnd.h"
#include "screens/settings/SensiciveAdPage.h"
#include "screens/shop/SkinShopComponents.h"
#include "services/AdsManager.h"
#include "ui/window/GlobalFunc.h"

void RegisterRunScreenComponents() {
  RegisterSkinShopComponents();  // the play screen's shop root and its skin cells
  eng::FieldRegistry::Register<StartItem>();
  eng::FieldRegistry::Register<PausePage>();
  eng::FieldRegistry::Register<EndlessButton>();
  eng::FieldRegistry::Register<PlayGameSettingWnd>();
  eng::FieldRegistry::Register<SensiciveAdPage>();  // the settings panel's sensitivity tab
  eng::FieldRegistry::Register<AdjustMusicCom>();
}

void ConnectRunScreenHooks() {
  RunWindowHooks& w = RunHooks::Current().windows;
  w.openPlayGame = [] { GlobalFunc::OpenWnd<PlayGameWnd>(); };
  w.closePlayGame = [] {
    // The existence check makes closing a window that is not there a no-op.
    if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->Close();
  };
  w.openRevive = [] { GlobalFunc::OpenWnd<ReviveWnd>(); };
  w.closeRevive = [] {
    if (ReviveWnd::Exist()) ReviveWnd::Instance()->Close();
  };
  w.reviveExists = [] { return ReviveWnd::Exist(); };
  // A full-screen ad closing under the pause page leaves the time stopped.
  AdsManager::pausePageOn = [] { return PausePage::pausePageOn; };
}

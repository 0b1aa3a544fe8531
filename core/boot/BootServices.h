#pragma once
// Everything the boot object calls, one hook per step, so that start-up reads as its steps and a
// test can watch or replace any of them. Game() fills every hook with the game's own code; a hook
// whose owner is not built yet is left empty and the boot object skips it.
#include <functional>
#include <string>

#include "core/PerformanceLevel.h"

struct BootServices {
  // ---- before the first frame: the process-wide outlets ----
  // The settings store on the data folder's file.
  std::function<void()> installStore;
  // The resource kit's toast, text, analytics and run-fact outlets and its picture decoder.
  std::function<void()> installKitOutlets;
  // The built-in sprite atlases, the kit's picture decoder and the sprite names templates give.
  std::function<void()> installSprites;
  // The ad, analytics and remote-configuration services of the desktop; the ad front starts.
  std::function<void()> installSdks;
  // The hooks between the run, the windows, the ads and the analytics.
  std::function<void()> connectSeams;

  // ---- the first frame ----
  // The UI root under the boot object, its common components, the kept event system and the
  // touch feedback.
  std::function<void(class GameMain& host)> initUIRoot;
  std::function<void()> openLoadingWnd;
  std::function<void(int fps)> setTargetFrameRate;
  // Raises done once when the check ends.
  std::function<void(std::function<void()> done)> startVersionCheck;

  // ---- the check has ended ----
  std::function<void(std::function<void()> finish)> loadAllConfig;
  std::function<void()> initTouch;
  // The configuration did not load in time: the table readers fall back to the shipped texts.
  std::function<void()> useShippedConfig;

  // ---- the configuration has loaded: one frame, in this order ----
  // The table managers and the analytics front learn about the records before they start.
  std::function<void()> connectTablesToRecords;
  std::function<void()> initRecordData;
  std::function<void()> initLanguage;
  std::function<void()> setPlayCountry;
  std::function<void()> initSdk;
  // The revenue thresholds by country (after the records: they keep the downloaded table).
  std::function<void()> loadRevenueThresholds;
  std::function<void(const std::string& event)> sendAppsFlyerEvent;
  std::function<void()> silenceGameLog;
  // The device's memory in MB.
  std::function<int()> memorySize;
  std::function<void(PerformanceLevel level)> setDeviceTier;
  std::function<void()> initNotification;
  std::function<void()> loadingShowFlag;
  // The window backend's lane keys, placed at the touch line (a share of the screen height);
  // set by the executable when it has a window.
  std::function<void(float share)> setLaneKeyHeight;

  // ---- a second of game time later ----
  // The first row's song of the song table, 0 without one.
  std::function<int()> tutorialSongId;
  std::function<bool()> guideFinished;
  std::function<void(int songId)> loadLevel;
  std::function<void()> openHome;
  std::function<void(const std::string& page)> sendEnterGame;
  std::function<void()> createDIYMgr;

  // ---- focus loss ----
  // The run's stage (GameDataMgr's flags), whether the pause page is up, whether the play screen
  // is open, and its pause button.
  std::function<int()> runStage;
  std::function<bool()> pausePageOn;
  std::function<bool()> playScreenOpen;
  std::function<void()> pressPause;

  // The game's own wiring.
  static BootServices Game();
  // The hooks the next boot object uses; Game() until a test installs others.
  static BootServices& Current();
  static void Use(BootServices services);
};

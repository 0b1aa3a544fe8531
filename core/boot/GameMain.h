#pragma once
// The boot object: the one component of the boot scene. It puts start-up in order (outlets, UI
// root, loading window, version check, configuration, records, analytics, device tier, reminders,
// first screen), ticks the frame timers, pauses a run when focus is lost, and hosts routines that
// outlive windows. It lives for the whole process.
#include "core/boot/BootServices.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Routine.h"

class GameLocalNotification;

class GameMain : public eng::Component {
  ENG_COMPONENT(GameMain)

 public:
  static constexpr int kStartFrameRate = 61;
  // A configuration load that has not finished in this much real time is given up on: start-up
  // goes on with the shipped texts instead of covering the screen for ever.
  static constexpr double kConfigWaitSeconds = 10.0;
  // Game time between the end of initialisation and the first screen.
  static constexpr float kFirstScreenDelay = 1.0f;
  // Run stages (GameDataMgr) during which a focus loss pauses the run.
  static constexpr int kStageGamePlaying = 2;
  static constexpr int kStageGoldDown = 256;
  static constexpr const char* kPagePrepare = "prepare";
  static constexpr const char* kPageMain = "main";
  static constexpr const char* kAppOpenedEvent = "af_app_opened";

  // Null before the boot object is made and after it is destroyed.
  static GameMain* Instance() { return msInstance.Get(); }

  // The reminders on the same object; null (with an error at creation) without them.
  GameLocalNotification* notification() const;

  // Every text of the configuration group is loaded (or was given up on); never cleared.
  bool isConfigFinish() const;
  // Start-up has opened its first screen.
  bool started() const { return started_; }

  void InitUIRoot();
  void OnGameInit();
  eng::Routine StartGame();
  void SetPlayCountry();
  // Chooses the device tier and frame rate from the memory size in MB.
  void CalcMemorySize(int size);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  void InitialiseServices();
  void OpenFirstScreen();

  static inline eng::Ref<GameMain> msInstance;
  BootServices services_;
  eng::Ref<eng::Component> notification_;
  bool gameInitDone_ = false;
  bool started_ = false;
};

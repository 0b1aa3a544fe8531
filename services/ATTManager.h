#pragma once
// The tracking-consent prompt, asked at most once a day and only where the platform asks at all and
// the player has not allowed tracking yet. Nothing in the game starts the prompt today; the boot
// may call ShowPopMessage. A component of the start scene that survives scene loads.
#include <string>

#include "engine/kernel/Component.h"

class ATTManager : public eng::Component {
  ENG_COMPONENT(ATTManager)
 public:
  static constexpr const char* kRequestDayKey = "Att_Request_Day";
  static inline bool HasCheckShow = false;

  // Year * 10000 + month * 100 + day of the given local date: each day of each month its own code.
  static int DayCode(int year, int month, int day) { return year * 10000 + month * 100 + day; }
  static int TodayCode();
  // The stored code of the last request; -1 when there was none.
  static int RequestDay();

  // True when the last request was not made today.
  bool CheckRequestAtt() const;
  void RecordRequestAtt();
  void ShowPopMessage();
  void RequestAuthorizationTracking();
  void OnReceiveCallback(const std::string& status);
  int GetAuthorizationTrackingStatus() const;
  int SendAtt() const { return GetAuthorizationTrackingStatus(); }

 protected:
  void Awake() override;
};

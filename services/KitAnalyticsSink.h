#pragma once
// The resource kit's analytics outlet: its song-load events go out through SdkMgr.
#include "reskit/KitSinks.h"

class KitAnalyticsSink : public Vantrel::IKitAnalytics {
 public:
  // song_id and song_name, then fail_reason when there is one.
  void SendShuShuEvent(std::string_view eventName, int songId, std::string_view failReason) override;
};

/*
 * Forwards the kit's events by name, passing zeros, empty texts and false flags so that
 * BuildProperties omits those properties.
 */
#include "services/KitAnalyticsSink.h"

#include "services/SdkMgr.h"

void KitAnalyticsSink::SendShuShuEvent(std::string_view eventName, int songId, std::string_view failReason) {
  SdkMgr* sdk = SdkMgr::Instance();
  sdk->SendShuShuEvent(eventName,
                       sdk->BuildProperties("", songId, "", 0, false, false, false, failReason, 0, 0, 0, 0));
}

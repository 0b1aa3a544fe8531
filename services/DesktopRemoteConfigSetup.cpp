/*
 * Points the remote-configuration service at its JSON file; without a content server the address
 * is empty.
 */
#include "services/DesktopRemoteConfigSetup.h"

#include "engine/sdk/DesktopRemoteConfig.h"
#include "services/ContentServerUrl.h"

std::string DesktopRemoteConfigUrl() {
  return ContentServerFileUrl("remote-config.json");
}

void UseDesktopRemoteConfig() {
  eng::RemoteConfigService::Use(std::make_unique<eng::DesktopRemoteConfig>(DesktopRemoteConfigUrl()));
}

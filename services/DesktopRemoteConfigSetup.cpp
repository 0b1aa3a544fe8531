#include "services/DesktopRemoteConfigSetup.h"

#include "engine/sdk/DesktopRemoteConfig.h"
#include "reskit/KitSettings.h"

namespace {
constexpr std::string_view kRemoteConfigFile = "remote-config.json";
constexpr std::string_view kPathPlaceholder = "{0}";
}  // namespace

std::string DesktopRemoteConfigUrl() {
  std::string url = Vantrel::KitSettings::ForProcess().remoteUrl;
  const std::size_t at = url.find(kPathPlaceholder);
  if (at != std::string::npos) url.replace(at, kPathPlaceholder.size(), kRemoteConfigFile);
  return url;
}

void UseDesktopRemoteConfig() {
  eng::RemoteConfigService::Use(std::make_unique<eng::DesktopRemoteConfig>(DesktopRemoteConfigUrl()));
}

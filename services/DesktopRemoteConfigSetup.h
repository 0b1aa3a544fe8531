#pragma once
// The desktop's remote configuration: "remote-config.json" on the kit's content server.
#include <string>

// The address of the values on the content server of this process's settings.
std::string DesktopRemoteConfigUrl();
// Installs the desktop remote-configuration service on that address.
void UseDesktopRemoteConfig();

#pragma once
// The boot's one call to bring up the ads: the ad front with its network on a kept object
// "AdsManager", the app-open ads ("OpenAdManager") and the consent prompt ("ATTManager"), all kept
// across scene loads. The SDKs in use are the ones installed before (on the desktop:
// AdSettings::Current().InstallDesktopSdks()). A second call answers the object made by the first.
namespace eng {
class GameObject;
}

eng::GameObject* StartAdServices();

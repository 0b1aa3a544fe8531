/*
 * Passes five component types, the music-offset page from gameplay among them, to the engine's
 * field registry. For the rate-us window it is RatePage, not RateWnd, that is registered, as the
 * page declares the fields.
 */
#include "screens/settings/RegisterSettingsComponents.h"

#include "engine/kernel/Fields.h"
#include "gameplay/AdjustMusicCom.h"
#include "screens/settings/RateWnd.h"
#include "screens/settings/SensiciveAdPage.h"
#include "screens/settings/SettingWnd.h"
#include "screens/settings/Switcher.h"

void RegisterSettingsComponents() {
  eng::FieldRegistry::Register<SettingWnd>();
  eng::FieldRegistry::Register<SensiciveAdPage>();
  eng::FieldRegistry::Register<Switcher>();
  eng::FieldRegistry::Register<RatePage>();
  eng::FieldRegistry::Register<AdjustMusicCom>();  // the music-offset page
}

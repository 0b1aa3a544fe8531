/*
 * Matches the two looks to _IsOn, skipping one that is unset.
 */
#include "screens/settings/Switcher.h"

void Switcher::SetState() {
  if (turnOn) turnOn->SetActive(_IsOn);
  if (turnOff) turnOff->SetActive(!_IsOn);
}
